#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "pages/printed_pages.h"
#include "pdf/pdf_writer.h"

namespace quorvane {

// Writing a set failed; the message says which file and why.
class SetFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One PDF of a class set, set page by page as the versions are made, into a file of its
// own. The only place that speaks to the PDF writer. Failures throw SetFailure.
class SetPdf {
 public:
  // Creates `file` anew; `name` is the file the set gives it in the end, for failures.
  SetPdf(const std::filesystem::path& file, const std::string& name, const std::string& title, PaperSize paper);
  ~SetPdf();
  SetPdf(const SetPdf&) = delete;
  SetPdf& operator=(const SetPdf&) = delete;

  // A page that prints nothing is left out.
  void Add(const PrintedPage& page);
  void AddBlankPage();
  // Writes the rest of the PDF and saves it to the disk.
  void Finish();

 private:
  std::string name_;
  int fd_ = -1;
  std::unique_ptr<PdfWriter> writer_;
};

}  // namespace quorvane
