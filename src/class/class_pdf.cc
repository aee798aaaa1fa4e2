/*
 * Passes a set's pages on to the PDF writer, with the calls that add pages or finish the PDF run
 * through one helper that turns a PrinterFailure into a SetFailure.
 */
#include "class/class_pdf.h"

#include "platform/printer.h"

namespace quorvane {
namespace {

// Runs `step` at once; exceptions of other types pass through unchanged.
template <typename Step>
void Checked(Step step) {
  try {
    step();
  } catch (const PrinterFailure& failure) {
    // Its reason alone: "writing p3-keys.pdf: No space left on device".
    throw SetFailure(failure.reason());
  }
}

}  // namespace

SetPdf::SetPdf(ByteSink& sink, const std::string& name, const std::string& title, PaperSize paper, bool large_print)
    : writer_(sink, name, paper) {
  if (large_print) writer_.SetLargePrint();
  writer_.SetTitle(title);
  writer_.LeaveOutDate();
}

void SetPdf::Add(const PrintedPage& page) {
  Checked([&] { writer_.AddPage(page); });
}

void SetPdf::AddBlankPage() {
  Checked([&] { writer_.AddBlankPage(); });
}

void SetPdf::Finish() {
  Checked([&] { writer_.Finish(); });
}

}  // namespace quorvane
