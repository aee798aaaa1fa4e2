#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "terminal/mapped_printer.h"
#include "terminal/device_output.h"

namespace quorvane {

// LPT1 as a file or device that every job is appended to: created where nothing is,
// never truncated; a FIFO is waited on until something reads it.
class PathPrinter final : public MappedPrinter {
 public:
  // `setting` is the path as given, relative to `working_directory`.
  PathPrinter(std::string setting, const std::filesystem::path& working_directory, std::chrono::milliseconds timeout);

  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

  const std::string& destination() const override { return path_; }
  // The path as the exit summary names it.
  std::string Where() const override;

 private:
  std::string setting_;
  std::string path_;
  std::chrono::milliseconds timeout_;
  DeviceOutput output_;
};

}  // namespace quorvane
