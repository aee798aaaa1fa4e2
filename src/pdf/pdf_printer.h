#pragma once

#include <string>

#include "pdf/pdf_writer.h"
#include "terminal/device_printer.h"
#include "platform/printer.h"

namespace quorvane {

// The printer of the default mapping: each job goes to its printouts/sheet-N.prn file as
// before, and is then set as printouts/sheet-N.pdf beside it, for any printer.
class PdfCopyPrinter final : public Printer {
 public:
  PdfCopyPrinter(DevicePrinter& device, PaperSize paper) : device_(device), paper_(paper) {}

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  // The raw job is finished first, so a PDF that cannot be written loses nothing of it.
  void EndJob() override;

 private:
  DevicePrinter& device_;
  PaperSize paper_;
  std::string job_;
};

}  // namespace quorvane
