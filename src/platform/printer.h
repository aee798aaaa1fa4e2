#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvane {

// A printer failure that ends the program: `failure` is the printer's own word for it
// ("Out of paper", "Device unavailable", "Device fault"), `reason` what the system said.
class PrinterFailure : public std::runtime_error {
 public:
  PrinterFailure(std::string failure, const std::string& reason)
      : std::runtime_error(failure + " (" + reason + ")"), failure_(std::move(failure)) {}
  const std::string& failure() const { return failure_; }

 private:
  std::string failure_;
};

inline constexpr char kOutOfPaper[] = "Out of paper";
inline constexpr char kDeviceUnavailable[] = "Device unavailable";
inline constexpr char kDeviceFault[] = "Device fault";
inline constexpr char kDeviceTimeout[] = "Device timeout";

// The line printer "LPT1". A job is one worksheet with its answer key; the bytes of a
// job reach the device in the order sent. Abstract so it can be mocked out for tests.
class Printer {
 public:
  virtual ~Printer() = default;
  // `sheet_number` names the job where the device keeps jobs apart.
  virtual void BeginJob(std::string_view sheet_number) = 0;
  virtual void Send(std::string_view bytes) = 0;
  virtual void EndJob() = 0;
};

}  // namespace quorvane
