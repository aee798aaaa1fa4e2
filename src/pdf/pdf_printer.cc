/*
 * Passes each job's bytes to the device while keeping a copy in memory, from which EndJob sets the
 * PDF.
 */
#include "pdf/pdf_printer.h"

#include <filesystem>

namespace quorvane {

void PdfCopyPrinter::BeginJob(std::string_view sheet_number) {
  job_.clear();
  device_.BeginJob(sheet_number);
}

void PdfCopyPrinter::Send(std::string_view bytes) {
  device_.Send(bytes);
  job_ += bytes;
}

void PdfCopyPrinter::EndJob() {
  device_.EndJob();
  WritePdfFile(job_, paper_, std::filesystem::path(device_.destination()).replace_extension(".pdf"));
}

}  // namespace quorvane
