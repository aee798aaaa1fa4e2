#pragma once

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

// One PDF of a class set, set page by page as the versions are made, into a sink of its
// own. The only place that speaks to the PDF writer. Failures throw SetFailure.
class SetPdf {
 public:
  // `name` is the file the set gives it in the end, for failures; `large_print` sets its
  // pages in large print.
  SetPdf(ByteSink& sink, const std::string& name, const std::string& title, PaperSize paper, bool large_print = false);
  SetPdf(const SetPdf&) = delete;
  SetPdf& operator=(const SetPdf&) = delete;

  // A page that prints nothing is left out.
  void Add(const PrintedPage& page);
  void AddBlankPage();
  // Draws `mark` on the next page added.
  void MarkNextPage(const PageMark& mark) { writer_.MarkNextPage(mark); }
  // Writes the rest of the PDF.
  void Finish();

 private:
  PdfWriter writer_;
};

}  // namespace quorvane
