#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/printer.h"

namespace quorvane {

// "LPT1" on this machine, as the LPT1 setting maps it: unset or empty, a new file
// printouts/sheet-N.prn under the working directory; "|command", a pipe to
// /bin/sh -c command; anything else, a file or device that is appended to.
class DevicePrinter final : public Printer {
 public:
  DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory);
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // Where the current or last job went, for messages and tests.
  const std::string& destination() const { return destination_; }

 private:
  void OpenNewSheetFile(std::string_view sheet_number);
  void OpenAppendedPath(const std::string& path);
  void StartCommand(const std::string& command);
  // Closes the command's input and waits for it to end; returns its wait status.
  int WaitForCommand();
  [[noreturn]] void FailFromCommand(const std::string& what, int status);
  void Abandon();

  std::string setting_;
  std::filesystem::path working_directory_;
  std::string destination_;
  int fd_ = -1;
  pid_t command_ = -1;
  int command_errors_ = -1;  // what the command writes to its standard error
};

}  // namespace quorvane
