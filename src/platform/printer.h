#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// The printer's own words for what stopped it.
enum class PrinterFailureKind { kOutOfPaper, kDeviceUnavailable, kDeviceFault, kDeviceTimeout };

inline constexpr PrinterFailureKind kOutOfPaper = PrinterFailureKind::kOutOfPaper;
inline constexpr PrinterFailureKind kDeviceUnavailable = PrinterFailureKind::kDeviceUnavailable;
inline constexpr PrinterFailureKind kDeviceFault = PrinterFailureKind::kDeviceFault;
inline constexpr PrinterFailureKind kDeviceTimeout = PrinterFailureKind::kDeviceTimeout;

inline std::string_view NameOf(PrinterFailureKind kind) {
  switch (kind) {
    case kOutOfPaper:
      return "Out of paper";
    case kDeviceUnavailable:
      return "Device unavailable";
    case kDeviceTimeout:
      return "Device timeout";
    case kDeviceFault:
      break;
  }
  return "Device fault";
}

// A full disk or file is the paper running out; any other write error is the device's.
inline PrinterFailureKind KindOfWriteError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? kOutOfPaper : kDeviceFault;
}

// A printer failure that ends the program: its kind, and `reason`, what the system said.
// The message is "Out of paper (REASON)".
class PrinterFailure : public std::runtime_error {
 public:
  PrinterFailure(PrinterFailureKind kind, std::string reason)
      : std::runtime_error(std::string(NameOf(kind)) + " (" + reason + ")"), kind_(kind), reason_(std::move(reason)) {}
  PrinterFailureKind kind() const { return kind_; }
  const std::string& reason() const { return reason_; }

 private:
  PrinterFailureKind kind_;
  std::string reason_;
};

// The line printer "LPT1". A job is one worksheet with its answer key; the bytes of a
// job reach the device in the order sent. Abstract so it can be mocked out for tests.
class Printer {
 public:
  virtual ~Printer() = default;
  // `sheet_number` names the job where the device keeps jobs apart.
  virtual void BeginJob(std::string_view sheet_number) = 0;
  // The check code of the job about to begin, for a printer whose PDF shows it.
  virtual void NameCheckCode(std::string_view code) { static_cast<void>(code); }
  virtual void Send(std::string_view bytes) = 0;
  virtual void EndJob() = 0;
};

// A printer that keeps the bytes it is sent in a string, for jobs made in memory.
class StringPrinter final : public Printer {
 public:
  explicit StringPrinter(std::string& bytes) : bytes_(bytes) {}
  void BeginJob(std::string_view) override {}
  void Send(std::string_view bytes) override { bytes_ += bytes; }
  void EndJob() override {}

 private:
  std::string& bytes_;
};

}  // namespace quorvane
