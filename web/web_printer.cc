#include "web_printer.h"

#include "platform/sheet_names.h"
#include "web_imports.h"

namespace quorvane {

void WebPrinter::BeginJob(std::string_view sheet_number) {
  sheet_number_ = sheet_number;
  job_.clear();
}

void WebPrinter::Send(std::string_view bytes) { job_ += bytes; }

// Named once whole: a job the run left unfinished takes no name.
void WebPrinter::EndJob() {
  const std::string name =
      ClaimSheetName(sheet_number_, [this](const std::string& name) { return names_given_.insert(name).second; });
  quorvane_job_printed(name.c_str(), job_.data(), static_cast<int>(job_.size()));
  job_.clear();
}

}  // namespace quorvane

