#include "web_printer.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <exception>
#include <stdexcept>

#include "memory_file.h"
#include "pdf/pdf_writer.h"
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
  quorvane_job_printed(base_name_.c_str(), job_.data(), static_cast<int>(job_.size()));
  job_.clear();
}

}  // namespace quorvane

// A job set as a PDF on the page's paper, as quorvane-pdf sets it: a block to be freed,
// the PDF with its length in *size, or the reason it could not be made with -1 there.
extern "C" EMSCRIPTEN_KEEPALIVE char* quorvane_pdf_of(const char* job, int length, int* size) {
  using namespace quorvane;
  constexpr char kFile[] = "/sheet.pdf";
  // Emscripten's umask starts as 0777, which would leave the PDF unreadable to its maker.
  umask(022);
  try {
    if (WritePdfFile(std::string_view(job, static_cast<std::size_t>(length)), PaperOfPage(), kFile) == 0) {
      throw std::runtime_error("the job prints nothing");
    }
    return HandedOver(TakeMemoryFile(kFile), size);
  } catch (const std::exception& error) {
    int ignored = 0;
    char* reason = HandedOver(error.what(), &ignored);
    *size = -1;
    return reason;
  }
}
