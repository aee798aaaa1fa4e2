#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace quorvane {

// "versions     12/30 [################        ]", 61 columns: what the bar shows after
// `done` of `total` versions, on a terminal `columns` wide. The line always leaves the
// last column free, so that it never wraps: in a narrower terminal the bar is shorter,
// narrower still only the count is shown, and where not even that fits, nothing ("").
std::string ProgressLine(int done, int total, int columns = 80);

// How wide the terminal `fd` is now; 0 when it cannot say.
int TerminalColumns(int fd);

// A progress bar on a terminal, redrawn in place; it shows only once the set has taken
// longer than a moment, and is wiped when the set ends.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;
  // `terminal` is null where standard error is not a terminal: then nothing is shown.
  // `columns` says how wide the terminal is at each redraw (0: not known, taken as 80).
  ProgressBar(std::FILE* terminal, int total, Clock::time_point start = Clock::now(),
              std::function<int()> columns = [] { return 0; });
  void Show(int done, Clock::time_point now = Clock::now());
  void Wipe();

 private:
  std::FILE* terminal_;
  int total_;
  Clock::time_point start_;
  std::function<int()> columns_;
  Clock::time_point last_drawn_{};
  bool shown_ = false;
};

}  // namespace quorvane
