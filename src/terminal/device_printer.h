#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace quorvane {

// How long the device may take no byte (or a printer command go on after the job)
// before the job is a "Device timeout".
inline constexpr std::chrono::milliseconds kDeviceWaitLimit = std::chrono::seconds(30);

// Outside text (a command's error output, a setting) fit to quote in a message: its last
// line that holds anything, control characters left out, at most about 200 characters.
std::string QuotedForMessage(std::string_view text);

// "LPT1" on this machine, as the LPT1 setting maps it:
// - unset or empty: a new file printouts/sheet-N.prn under the working directory, set as
//   printouts/sheet-N.pdf beside it by quorvane-pdf once it is whole and saved;
// - "cups" or "cups:QUEUE": the same two files, and the PDF sent by quorvane-pdf to the
//   system's default CUPS destination or to QUEUE, followed until the printer takes it;
// - "|command": a pipe to /bin/sh -c command, which must read the whole job and end
//   with status 0;
// - anything else: a file or device that is appended to.
class DevicePrinter final : public Printer {
 public:
  // `pdf_tool` is the quorvane-pdf that sets jobs as PDFs; `timeout` bounds every wait
  // on the device.
  DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory,
                std::filesystem::path pdf_tool, std::chrono::milliseconds timeout = kDeviceWaitLimit);
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // Where the current or last job's bytes went.
  const std::string& destination() const { return destination_; }
  // One line for each job begun, saying where it went, such as
  // "sheet 537: printouts/sheet-537.prn printouts/sheet-537.pdf".
  // A job that failed is marked "(failed)".
  std::vector<std::string> summary() const;

 private:
  enum class Mapping { kSheetFiles, kCups, kCommand, kPath };
  struct JobRecord {
    std::string line;
    bool ended;
  };

  void OpenNewSheetFile(std::string_view sheet_number);
  void OpenAppendedPath(const std::string& path);
  void StartCommand(const std::string& command);
  // Waits until the device takes more bytes; throws "Device timeout" when it takes none
  // for the timeout, or a fault when the printer command has ended.
  void WaitUntilWritable();
  // Closes the command's input and waits for it to end; returns its wait status.
  int WaitForCommand();
  [[noreturn]] void FailFromCommand(const std::string& what, int status);
  void SaveAndClose();
  void SetAsPdf();
  void Abandon();
  std::string Shown(const std::string& path) const;

  Mapping mapping_;
  std::string setting_;
  std::optional<std::string> queue_;  // the CUPS queue; none for the default destination
  std::filesystem::path working_directory_;
  std::filesystem::path pdf_tool_;
  std::chrono::milliseconds timeout_;
  std::string destination_;
  std::vector<JobRecord> jobs_;
  int fd_ = -1;
  pid_t command_ = -1;
  int command_ended_ = -1;   // a pidfd, readable once the command has ended
  int command_input_ = -1;   // our copy of the command's input, to see what it left unread
  int command_errors_ = -1;  // what the command writes to its standard error
};

}  // namespace quorvane
