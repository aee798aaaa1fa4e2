#include "web_printer.h"

#include "job_layout_json.h"
#include "web_imports.h"

namespace quorvane {

void WebPrinter::BeginJob(std::string_view sheet_number) {
  base_name_ = "sheet-";
  for (const char c : sheet_number) {
    if (c != ' ') base_name_ += c;
  }
  job_.clear();
}

void WebPrinter::Send(std::string_view bytes) { job_ += bytes; }

void WebPrinter::EndJob() {
  const std::string layout = JobLayoutJson(ReadPrintedPages(job_));
  quorvane_job_printed(base_name_.c_str(), job_.data(), static_cast<int>(job_.size()), layout.c_str());
  job_.clear();
}

}  // namespace quorvane
