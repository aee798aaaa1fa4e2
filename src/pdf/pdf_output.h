#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "pdf/file_sink.h"
#include "pdf/temporary_file.h"

namespace quorvane {

// Where quorvane-pdf's PDF goes. A new name or a regular file is written as a
// TemporaryFile and renamed into place only when the PDF is whole; a FIFO or a character
// device is written straight, a FIFO once a reader has opened it. A symbolic link, a
// folder, any other kind of file and the job file itself are refused. Failures throw
// PrinterFailure: "Device unavailable" when it cannot be opened, "Device timeout" when a
// FIFO finds no reader in time, "Out of paper" when the disk is full, "Device fault" for
// other write errors.
class PdfOutput {
 public:
  static constexpr std::chrono::milliseconds kReaderWait{30'000};

  // `job` is the status of the job being set, so the PDF never replaces it.
  PdfOutput(const std::filesystem::path& path, const struct stat& job,
            std::chrono::milliseconds reader_wait = kReaderWait);
  // An unfinished temporary file is removed.
  ~PdfOutput();
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  ByteSink& sink() { return *sink_; }
  const std::string& name() const { return name_; }
  // Closes the written PDF and gives it its name.
  void Commit();

 private:
  std::string name_;
  std::optional<TemporaryFile> temporary_;  // none when written straight
  int straight_fd_ = -1;
  std::optional<FileSink> sink_;
};

}  // namespace quorvane
