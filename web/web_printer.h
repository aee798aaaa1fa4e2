#pragma once

#include <string>
#include "platform/printer.h"

namespace quorvane {

// The page's printer: each finished job is offered as its raw file and as a PDF of its
// pages, named after the sheet number as the terminal program names them.
class WebPrinter final : public Printer {
 public:
  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

 private:
  std::string base_name_;
  std::string job_;
};

}  // namespace quorvane
