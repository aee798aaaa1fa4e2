#include "web_printer.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

#include "job_layout_json.h"
#include "web_imports.h"

namespace quorvane {
namespace {

PaperSize PaperOfPage() { return quorvane_paper() == kPaperLetter ? kLetter : kA4; }

}  // namespace

void WebPrinter::BeginJob(std::string_view sheet_number) {
  base_name_ = "sheet-";
  for (const char c : sheet_number) {
    if (c != ' ') base_name_ += c;
  }
  job_.clear();
}

void WebPrinter::Send(std::string_view bytes) { job_ += bytes; }

void WebPrinter::EndJob() {
  const std::string layout = JobLayoutJson(ReadPrintedPages(job_), PaperOfPage());
  quorvane_job_printed(base_name_.c_str(), job_.data(), static_cast<int>(job_.size()), layout.c_str());
  job_.clear();
}

}  // namespace quorvane

// The page lays out a job again when its paper is changed: the JSON, to be freed.
extern "C" EMSCRIPTEN_KEEPALIVE char* quorvane_lay_out(const char* job, int length) {
  using namespace quorvane;
  const std::string layout = JobLayoutJson(ReadPrintedPages(std::string_view(job, length)), PaperOfPage());
  char* copy = static_cast<char*>(std::malloc(layout.size() + 1));
  if (copy != nullptr) std::memcpy(copy, layout.c_str(), layout.size() + 1);
  return copy;
}
