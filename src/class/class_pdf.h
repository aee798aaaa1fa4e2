#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pages/printed_pages.h"
#include "pdf/pdf_writer.h"

namespace quorvane {

// One PDF of a class set, set page by page as the versions are made. The only place
// that speaks to the PDF writer.
class SetPdf {
 public:
  SetPdf(std::filesystem::path path, std::string title, PaperSize paper);

  void Add(PrintedPage page);
  void AddBlankPage() { Add({}); }
  // Writes what is not yet written; returns the failure's reason, or nothing.
  std::optional<std::string> Finish();

 private:
  std::filesystem::path path_;
  std::string title_;
  PaperSize paper_;
  std::vector<PrintedPage> pages_;
};

}  // namespace quorvane
