#pragma once

#include <string>
#include <vector>

#include "platform/printer.h"

namespace quorvane {

// Keeps every job's bytes for tests to read.
class FakePrinter final : public Printer {
 public:
  struct Job {
    std::string sheet_number;
    std::string bytes;
    bool ended = false;
  };

  void BeginJob(std::string_view sheet_number) override { jobs_.push_back({std::string(sheet_number), "", false}); }
  void Send(std::string_view bytes) override {
    if (jobs_.empty() || jobs_.back().ended) throw PrinterFailure(kDeviceFault, "bytes sent outside a job");
    jobs_.back().bytes += bytes;
  }
  void EndJob() override {
    if (!jobs_.empty()) jobs_.back().ended = true;
  }

  const std::vector<Job>& jobs() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
};

}  // namespace quorvane
