#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane {

// quorvane-pdf, run on a job once it is whole and saved.
class PdfTool {
 public:
  explicit PdfTool(std::filesystem::path program) : program_(std::move(program)) {}

  // Runs it with `arguments` and returns what it said it did on standard output ("queue
  // office job 3"), quoted, or "". Throws its failure as a PrinterFailure of the kind its
  // exit status names, with its reason; any other end is a "Device fault" of `step`
  // ("setting printouts/sheet-12.prn as a PDF").
  std::string Run(const std::vector<std::string>& arguments, const std::string& step) const;

 private:
  std::filesystem::path program_;
};

}  // namespace quorvane
