#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "terminal/mapped_printer.h"
#include "terminal/child_process.h"
#include "terminal/device_output.h"

namespace quorvane {

// LPT1 as a pipe to `/bin/sh -c command`, started anew for every job, which must read
// the whole job and end with status 0 for the job to count as printed.
class CommandPrinter final : public MappedPrinter {
 public:
  CommandPrinter(std::string command, std::chrono::milliseconds timeout);
  ~CommandPrinter() override;

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  // "|command", as the setting gives it.
  const std::string& destination() const override { return destination_; }
  std::string Where() const override;

 private:
  // Closes the command's input and waits for it to end; returns its wait status.
  int WaitForCommand();
  [[noreturn]] void FailFromCommand(const std::string& what, int status);
  void Abandon();

  std::string command_line_;
  std::string destination_;
  std::chrono::milliseconds timeout_;
  DeviceOutput output_;
  std::unique_ptr<ChildProcess> command_;
  int command_input_ = -1;   // our copy of the command's input, to see what it left unread
  int command_errors_ = -1;  // what the command writes to its standard error
};

}  // namespace quorvane
