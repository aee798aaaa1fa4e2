#pragma once

#include <set>
#include <string>

#include "platform/printer.h"

namespace quorvane {

// The page's printer: each finished job is offered as its raw file and as a PDF of its
// pages, named after the sheet number as the terminal program names them, and never
// under a name given before on the page.
class WebPrinter final : public Printer {
 public:
  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

 private:
  std::set<std::string> names_given_;
  std::string sheet_number_;
  std::string job_;
};

}  // namespace quorvane
