#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// How long the device may take no byte (or a printer command go on after the job)
// before the job is a "Device timeout".
inline constexpr std::chrono::milliseconds kDeviceWaitLimit = std::chrono::seconds(30);

// "writing lpt1.prn: No space left on device".
std::string Reason(const std::string& what, int error);
// "30 s", or "0.2 s" for the short limits of tests.
std::string Seconds(std::chrono::milliseconds duration);
// What is left until `deadline`, for poll(2), never below 0.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline);

// How a wait for the device to take more bytes ended.
enum class DeviceWait { kWritable, kOtherEnded, kTimedOut };

// Waits until `fd` takes more bytes, `other` (a descriptor that turns readable, or -1)
// turns readable, or `timeout` has passed.
DeviceWait WaitUntilWritable(int fd, int other, std::chrono::milliseconds timeout);

// The open file, device or pipe a job is written to, named in failures as `shown`.
// Failures throw PrinterFailure.
class DeviceOutput {
 public:
  DeviceOutput() = default;
  DeviceOutput(int fd, std::string shown) : fd_(fd), shown_(std::move(shown)) {}
  ~DeviceOutput() { Close(); }
  DeviceOutput(const DeviceOutput&) = delete;
  DeviceOutput& operator=(DeviceOutput&& other) noexcept;

  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // `when_full` is called whenever the device takes no more for now; it returns once the
  // device may take more, or throws.
  void Send(std::string_view bytes, const std::function<void()>& when_full);
  // Saves the bytes to the disk where the device can, and closes it.
  void SaveAndClose();
  void Close();

 private:
  int fd_ = -1;
  std::string shown_;
};

}  // namespace quorvane
