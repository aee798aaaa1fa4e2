#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

  // With `large_print` each job is also set in large print; with a `check_url` each
  // worksheet's PDF shows its check code, and a QR code of the url with it.
  SheetFilePrinter(std::filesystem::path working_directory, PdfTool pdf_tool, std::optional<Cups> cups,
                   bool large_print = false, std::string check_url = "");

  void NameCheckCode(std::string_view code) override { check_code_ = code; }
  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  // The job reaches its printer once its raw file is saved and its PDF set, and for CUPS
  // once the queue has taken the PDF: then a PDF that could not be kept is no failure.
  void EndJob() override;
  // The large print, where asked for, then the worked solutions, after the job.
  void MakeNextExtra() override;
  std::string NextExtraFile() const override;

  // The job's raw file.
  const std::string& destination() const override { return destination_; }
  // "printouts/sheet-537.prn printouts/sheet-537.pdf printouts/sheet-537-solutions.pdf,
  // queue office job 3": the job's files that are there, and what quorvane-pdf did with
  // them; "(no worked solutions: REASON)" after the files where the job could not be
  // worked; and each file that could not be written, "; FILE not written: REASON", the
  // queue then said as "printed, queue office job 3".
  std::string Where() const override;

 private:
  // The extras' files, in the order they are made.
  std::vector<std::string> ExtraPaths() const;
  void MakeLargePrint(const std::string& large_print);
  void MakeSolutions(const std::string& solutions);
  std::string Shown(const std::string& path) const;
  // Names `path` among the job's files where it was made.
  void NameIfMade(const std::string& path);

  std::filesystem::path working_directory_;
  PdfTool pdf_tool_;
  std::optional<Cups> cups_;
  bool large_print_;
  std::string check_url_, check_code_;
  std::string destination_;
  DeviceOutput output_;
  // What the summary says of the current or last job.
  std::string files_made_;
  std::string queued_;
  std::string not_worked_;
  std::string not_written_;
  std::size_t extras_made_ = 0;  // of the current or last job
};

}  // namespace quorvane
