#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace quorvane {

// "versions     12/30 [################        ]", 61 columns: what the bar shows after
// `done` of `total` versions.
std::string ProgressLine(int done, int total);

// A progress bar on a terminal, redrawn in place; it shows only once the set has taken
// longer than a moment, and is wiped when the set ends.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;
  // `terminal` is null where standard error is not a terminal: then nothing is shown.
  ProgressBar(std::FILE* terminal, int total, Clock::time_point start = Clock::now());
  void Show(int done, Clock::time_point now = Clock::now());
  void Wipe();

 private:
  std::FILE* terminal_;
  int total_;
  Clock::time_point start_;
  Clock::time_point last_drawn_{};
  bool shown_ = false;
};

}  // namespace quorvane
