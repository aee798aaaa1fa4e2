#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace quorvane {

// quorvane-pdf failed, with what it had said it did before (a job it sent to CUPS,
// "queue office job 3", quoted), or "".
class PdfToolFailure : public PrinterFailure {
 public:
  PdfToolFailure(PrinterFailureKind kind, std::string reason, std::string said)
      : PrinterFailure(kind, std::move(reason)), said_(std::move(said)) {}
  const std::string& said() const { return said_; }

 private:
  std::string said_;
};

// quorvane-pdf could not use the job (exit status 1): a "Device fault" of its step, with
// the tool's own reason apart.
class JobRefused : public PdfToolFailure {
 public:
  JobRefused(const std::string& step, std::string why)
      : PdfToolFailure(kDeviceFault, step + ": " + why, ""), why_(std::move(why)) {}
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

// quorvane-pdf, run on a job once it is whole and saved.
class PdfTool {
 public:
  explicit PdfTool(std::filesystem::path program) : program_(std::move(program)) {}

  // Runs it with `arguments` and returns what it said it did on standard output ("queue
  // office job 3"), quoted, or "". Throws its failure as a PdfToolFailure of the kind its
  // exit status names, with its reason; a job it could not use is JobRefused, and any
  // other end a "Device fault" of `step` ("setting printouts/sheet-12.prn as a PDF").
  // A program that cannot be started is a plain PrinterFailure.
  std::string Run(const std::vector<std::string>& arguments, const std::string& step) const;

 private:
  std::filesystem::path program_;
};

}  // namespace quorvane
