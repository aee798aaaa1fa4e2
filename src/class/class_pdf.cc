#include "class/class_pdf.h"

#include "platform/printer.h"

namespace quorvane {
namespace {

// The printer failure's own reason ("writing p3-keys.pdf: No space left on device").
std::string ReasonOf(const PrinterFailure& failure) {
  const std::string what = failure.what();
  const std::string prefix = failure.failure() + " (";
  if (what.rfind(prefix, 0) != 0 || what.back() != ')') return what;
  return what.substr(prefix.size(), what.size() - prefix.size() - 1);
}

template <typename Step>
void Checked(Step step) {
  try {
    step();
  } catch (const PrinterFailure& failure) {
    throw SetFailure(ReasonOf(failure));
  }
}

}  // namespace

SetPdf::SetPdf(ByteSink& sink, const std::string& name, const std::string& title, PaperSize paper)
    : writer_(sink, name, paper) {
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
