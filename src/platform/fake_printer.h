/*
 * Records print jobs in memory: BeginJob opens one, Send adds bytes to the newest, and EndJob
 * closes it.
 */
#pragma once

#include <string>
#include <utility>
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
    std::string check_code;  // as named before the job began
  };

  void NameCheckCode(std::string_view code) override { check_code_ = code; }
  void BeginJob(std::string_view sheet_number) override {
    // Taking the code out leaves it empty, so a later job that names none does not inherit this
    // one.
    jobs_.push_back({std::string(sheet_number), "", false, std::exchange(check_code_, std::string())});
  }
  void Send(std::string_view bytes) override {
    // Bytes are accepted only between BeginJob and EndJob, whereas an EndJob with no job does
    // nothing.
    if (jobs_.empty() || jobs_.back().ended) throw PrinterFailure(kDeviceFault, "bytes sent outside a job");
    jobs_.back().bytes += bytes;
  }
  void EndJob() override {
    if (!jobs_.empty()) jobs_.back().ended = true;
  }

  const std::vector<Job>& jobs() const { return jobs_; }

 private:
  std::vector<Job> jobs_;
  std::string check_code_;
};

}  // namespace quorvane
