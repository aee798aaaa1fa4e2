#include "terminal/path_printer.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

#include "terminal/outside_text.h"

namespace quorvane {
namespace {

// How often a FIFO with no reader yet is tried again.
constexpr std::chrono::milliseconds kReaderRetry{50};

}  // namespace

PathPrinter::PathPrinter(std::string setting, const std::filesystem::path& working_directory,
                         std::chrono::milliseconds timeout)
    : setting_(std::move(setting)), path_((working_directory / setting_).string()), timeout_(timeout) {}

std::string PathPrinter::Where() const { return QuotedSetting(setting_); }

void PathPrinter::BeginJob(std::string_view) {
  const std::string shown = QuotedSetting(path_);
  const auto deadline = std::chrono::steady_clock::now() + timeout_;
  // Without O_NONBLOCK a FIFO with no reader would hold the open for ever.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  for (int created = 0;;) {
    int fd = open(path_.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT && created++ == 0) {
      // Created only where nothing is, not even a dangling symbolic link.
      fd = open(path_.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
      if (fd < 0 && errno == EEXIST) continue;
    }
    if (fd >= 0) {
      output_ = DeviceOutput(fd, shown);
      return;
    }
    if (errno != ENXIO) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      throw PrinterFailure(kDeviceTimeout, "nothing reads " + shown + " after " + Seconds(timeout_));
    }
    std::this_thread::sleep_for(kReaderRetry);
  }
  throw PrinterFailure(kDeviceUnavailable, Reason("opening " + shown, errno));
}

void PathPrinter::Send(std::string_view bytes) {
  output_.Send(bytes, [this] {
    if (WaitUntilWritable(output_.fd(), -1, timeout_) != DeviceWait::kTimedOut) return;
    output_.Close();
    throw PrinterFailure(kDeviceTimeout, QuotedSetting(path_) + " took no byte for " + Seconds(timeout_));
  });
}

void PathPrinter::EndJob() {
  if (output_.is_open()) output_.SaveAndClose();
}

}  // namespace quorvane
