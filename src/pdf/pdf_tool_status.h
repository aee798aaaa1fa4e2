#pragma once

#include <optional>

#include "platform/printer.h"

namespace quorvane {

// How quorvane-pdf says how it ended, for the programs that run it: its exit status,
// and with --reason-fd=N the failure's reason alone, one line, on descriptor N.
inline constexpr int kPdfToolDone = 0;
inline constexpr int kPdfToolJobUnusable = 1;  // the job cannot be read, or prints nothing
inline constexpr int kPdfToolUsageError = 2;
inline constexpr char kPdfToolReasonOption[] = "--reason-fd";

// 3 "Out of paper", 4 "Device unavailable", 5 "Device fault", 6 "Device timeout".
inline int PdfToolStatusOf(PrinterFailureKind kind) {
  switch (kind) {
    case kOutOfPaper:
      return 3;
    case kDeviceUnavailable:
      return 4;
    case kDeviceFault:
      return 5;
    case kDeviceTimeout:
      return 6;
  }
  return 5;
}

inline std::optional<PrinterFailureKind> PrinterFailureOfPdfToolStatus(int status) {
  for (PrinterFailureKind kind : {kOutOfPaper, kDeviceUnavailable, kDeviceFault, kDeviceTimeout}) {
    if (PdfToolStatusOf(kind) == status) return kind;
  }
  return std::nullopt;
}

}  // namespace quorvane
