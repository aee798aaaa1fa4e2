#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "terminal/device_output.h"
#include "terminal/mapped_printer.h"

namespace quorvane {

// "LPT1" on this machine, as the LPT1 setting maps it:
// - unset or empty: a new file printouts/sheet-N.prn under the working directory, set as
//   printouts/sheet-N.pdf beside it by quorvane-pdf once it is whole and saved;
// - "cups" or "cups:QUEUE": the same two files, and the PDF sent by quorvane-pdf to the
//   system's default CUPS destination or to QUEUE, followed until the printer takes it;
// - "|command": a pipe to /bin/sh -c command, which must read the whole job and end
//   with status 0;
// - anything else: a file or device that is appended to.
// It keeps, for the exit summary, where every job went.
class DevicePrinter final : public Printer {
 public:
  // `pdf_tool` is the quorvane-pdf that sets jobs as PDFs; `timeout` bounds every wait
  // on the device; `large_print` sets each job in large print too, where PDFs are made;
  // with a `check_url` the PDFs show each worksheet's check code and a QR code of the url
  // with it.
  DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory,
                std::filesystem::path pdf_tool, std::chrono::milliseconds timeout = kDeviceWaitLimit,
                bool large_print = false, std::string check_url = "");
  ~DevicePrinter() override;

  void NameCheckCode(std::string_view code) override { destination_->NameCheckCode(code); }
  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // Where the current or last job's bytes went.
  const std::string& destination() const;
  // One line for each job begun, saying where it went, such as
  // "sheet 537: printouts/sheet-537.prn printouts/sheet-537.pdf", and which of its files
  // could not be written. A job that did not reach its printer is marked "(failed)". A
  // stop by signal writes the same lines, the job it cut short marked "(not finished)",
  // or, once the job has reached its printer, the file being made after it.
  std::vector<std::string> summary() const;

 private:
  // Runs a step of the job's, keeping the summary's line for it up to date.
  template <typename Step>
  void Recorded(Step step);
  std::string StopSummary() const;

  struct JobRecord {
    std::string sheet;
    std::string where;
    std::string extra_being_made;  // after the job has reached its printer
    bool begun;
    bool ended;
    bool failed;
  };

  std::unique_ptr<MappedPrinter> destination_;
  std::vector<JobRecord> jobs_;
};

}  // namespace quorvane
