/*
 * Writes a job's bytes to an open descriptor and turns a failed write, fsync or close into a
 * PrinterFailure that names the output and the system's reason. Send loops until all the bytes
 * have gone and hands control to its caller's callback when the descriptor is full;
 * WaitUntilWritable is a wait that such a callback can use. After one of those failures fd_ is -1,
 * so a later Close does nothing.
 */
#include "terminal/device_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/printer.h"

namespace quorvane {

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

std::string Seconds(std::chrono::milliseconds duration) {
  const std::string whole = std::to_string(duration.count() / 1000);
  if (duration.count() % 1000 == 0) return whole + " s";
  return whole + "." + std::to_string(duration.count() % 1000 / 100) + " s";
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  // Rounds up: 0.4 ms cut to 0 would make poll return at once and end the wait before its
  // deadline.
  return static_cast<int>(std::max<std::int64_t>(
      0, std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count()));
}

DeviceWait WaitUntilWritable(int fd, int other, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    pollfd watched[2] = {{fd, POLLOUT, 0}, {other, POLLIN, 0}};
    const int ready = poll(watched, other >= 0 ? 2 : 1, MillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    // Tested before writability, so the end of `other` wins when both are ready.
    if (ready > 0 && other >= 0 && watched[1].revents != 0) return DeviceWait::kOtherEnded;
    return ready != 0 ? DeviceWait::kWritable : DeviceWait::kTimedOut;
  }
}

DeviceOutput& DeviceOutput::operator=(DeviceOutput&& other) noexcept {
  Close();
  fd_ = std::exchange(other.fd_, -1);
  shown_ = std::move(other.shown_);
  return *this;
}

void DeviceOutput::Send(std::string_view bytes, const std::function<void()>& when_full) {
  if (fd_ < 0) throw PrinterFailure(kDeviceFault, "no print job is open");
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      when_full();
      continue;
    }
    // A write that returns 0 sets no errno, so EIO stands for it.
    const int error = written < 0 ? errno : EIO;
    Close();
    throw PrinterFailure(KindOfWriteError(error), Reason("writing " + shown_, error));
  }
}

void DeviceOutput::SaveAndClose() {
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    const int error = errno;
    Close();
    throw PrinterFailure(KindOfWriteError(error), Reason("saving " + shown_, error));
  }
  const int closed = close(fd_);
  const int error = errno;
  // Cleared even when close failed, or the destructor would close a number that may by then belong
  // to another file.
  fd_ = -1;
  if (closed != 0) throw PrinterFailure(KindOfWriteError(error), Reason("closing " + shown_, error));
}

void DeviceOutput::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace quorvane
