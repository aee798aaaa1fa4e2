#include "web_printer.h"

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
  quorvane_job_printed(base_name_.c_str(), job_.data(), static_cast<int>(job_.size()));
  job_.clear();
}

}  // namespace quorvane

