#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "terminal/mapped_printer.h"
#include "terminal/device_output.h"
#include "terminal/pdf_tool.h"

namespace quorvane {

// LPT1 as a new file printouts/sheet-N.prn under the working directory for every job,
// set as printouts/sheet-N.pdf beside it by quorvane-pdf once it is whole and saved,
// and, for CUPS, that PDF sent to a queue and followed until the printer takes it; then
// the job's worked solutions as printouts/sheet-N-solutions.pdf, which are not printed;
// with `large_print` also printouts/sheet-N-large-print.pdf, the job in large print.
class SheetFilePrinter final : public MappedPrinter {
 public:
  // Where the PDF goes besides the file.
  struct Cups {
    std::optional<std::string> queue;  // none: the default destination
  };

  SheetFilePrinter(std::filesystem::path working_directory, PdfTool pdf_tool, std::optional<Cups> cups,
                   bool large_print = false);

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // The job's raw file.
  const std::string& destination() const override { return destination_; }
  // "printouts/sheet-537.prn printouts/sheet-537.pdf printouts/sheet-537-solutions.pdf,
  // queue office job 3": the job's files that are there, and what quorvane-pdf did with
  // them; "(no worked solutions: REASON)" after the files where the job could not be worked.
  std::string Where() const override { return where_; }

 private:
  // The job is whole and saved: what comes of it beyond the raw file.
  void AfterSaved();
  // The job in large print beside it.
  void SetLargePrint();
  // Its worked solutions beside it; returns what the summary says of them after the files.
  std::string SetSolutions();
  std::string Shown(const std::string& path) const;

  std::filesystem::path working_directory_;
  PdfTool pdf_tool_;
  std::optional<Cups> cups_;
  bool large_print_;
  std::string destination_;
  std::string where_;
  DeviceOutput output_;
};

}  // namespace quorvane
