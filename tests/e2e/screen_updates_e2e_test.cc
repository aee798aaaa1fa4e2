// How the screen reaches the terminal, counted from outside: write() calls and bytes per
// key handled (with strace). Prints its figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "job_files.h"
#include "pty_session.h"

namespace quorvane::e2e {
namespace {

std::string Program() {
  const char* other = std::getenv("QUORVANE_PROGRAM");
  return other != nullptr ? other : QUORVANE_BINARY;
}

struct Step {
  const char* what;
  const char* keys;
  int most_writes;
  long long bytes_before;  // what it took when every console call was shown at once
};

// A linear worksheet of 100 problems to the printer prompt, Esc back to the menu, quit.
constexpr Step kSteps[] = {
    {"start-up: curses' own set-up, then the title", "", 7, 1427},
    {"Enter at the title", "\r", 2, 2352},
    {"1 at the menu: highlight, then the submenu", "1", 2, 636},
    {"1 in the submenu: highlight, then the level", "1", 2, 578},
    {"3 for the level: sample and count prompt", "3", 2, 1537},
    {"1 typed", "1", 2, 38},
    {"0 typed", "0", 2, 35},
    {"0 typed", "0", 2, 35},
    {"Enter: progress of 100 problems, printer prompt", "\r", 60, 4869},
    {"Esc at the printer prompt: the menu", "\x1b", 2, 2350},
};

TEST(ScreenUpdatesEndToEnd, EachKeyReachesTheTerminalInOneOrTwoWrites) {
  const testing_support::TemporaryFolder temporary;
  const std::string log = (temporary.path() / "strace.log").string();
  {
    PtySession::Options options;
    options.strace_log = log;
    PtySession program(Program(), options);
    ASSERT_TRUE(program.WaitUntilWaitingForKey());
    for (const Step& step : kSteps) {
      if (*step.keys == '\0') continue;
      program.Send(step.keys);
      ASSERT_TRUE(program.WaitUntilWaitingForKey()) << step.what;
    }
    program.Send("4");
    ASSERT_EQ(program.WaitForExit(), 0);
  }
  const std::vector<WritesOfKey> writes = WritesPerKey(log);
  ASSERT_GE(writes.size(), std::size(kSteps));
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& step = kSteps[i];
    std::printf("%-50s %3d write(s) %6lld bytes\n", step.what, writes[i].calls, writes[i].bytes);
    EXPECT_LE(writes[i].calls, step.most_writes) << step.what;
    EXPECT_LE(writes[i].bytes, (step.bytes_before * 11 + 9) / 10) << step.what << ": 10% more at most";
  }
}

}  // namespace
}  // namespace quorvane::e2e
