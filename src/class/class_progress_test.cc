/*
 * Checks the text of the progress line at many widths, then what the bar writes to a stream in
 * memory. The bar's tests pass their own times to Show, so they neither wait nor depend on the
 * real clock.
 */
#include "class/class_progress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace quorvane {
namespace {

TEST(ProgressLine, FillsTheBarInProportion) {
  EXPECT_EQ(ProgressLine(0, 30), "versions      0/30 [" + std::string(40, ' ') + "]");
  EXPECT_EQ(ProgressLine(15, 30), "versions     15/30 [" + std::string(20, '#') + std::string(20, ' ') + "]");
  EXPECT_EQ(ProgressLine(999, 999), "versions   999/999 [" + std::string(40, '#') + "]");
  // 18 characters of count, 2 for " [", 40 of bar and the closing bracket.
  EXPECT_EQ(ProgressLine(1, 999).size(), 61u);
}

// A line as wide as the terminal, or wider, wraps: each redraw would add a line.
TEST(ProgressLine, LeavesTheLastColumnOfEveryWidthFree) {
  for (int columns = 1; columns <= 100; ++columns) {
    SCOPED_TRACE(columns);
    for (const auto& [done, total] : {std::pair{0, 30}, {15, 30}, {999, 999}, {1, 999}}) {
      const std::string line = ProgressLine(done, total, columns);
      EXPECT_LT(line.size(), static_cast<std::size_t>(columns));
      if (columns >= 62) {
        EXPECT_EQ(line, ProgressLine(done, total)) << "the whole bar where it fits";
      }
    }
  }
  // 39 columns to use, less 18 for the count and 3 for the brackets, leave a bar of 18, half of it
  // filled.
  EXPECT_EQ(ProgressLine(15, 30, 40), "versions     15/30 [#########         ]");
  EXPECT_EQ(ProgressLine(15, 30, 30), "versions     15/30") << "too narrow for a bar worth reading";
  EXPECT_EQ(ProgressLine(15, 30, 18), "") << "nothing where not even the count fits";
}

TEST(ProgressBar, IsDrawnToTheWidthTheTerminalHasAtEachRedraw) {
  using namespace std::chrono_literals;
  char* text = nullptr;
  std::size_t size = 0;
  // `text` and `size` are up to date only after a flush or close, and the buffer must be freed by
  // the test.
  std::FILE* terminal = open_memstream(&text, &size);
  const ProgressBar::Clock::time_point start{};
  int columns = 40;
  ProgressBar bar(terminal, 30, start, [&] { return columns; });
  bar.Show(15, start + 400ms);
  // Too narrow even for the count, so the second Show writes nothing and the expected text has no
  // trace of it.
  columns = 10;
  bar.Show(20, start + 500ms);
  columns = 0;
  bar.Show(30, start + 600ms);
  std::fclose(terminal);
  EXPECT_EQ(std::string(text), "\r" + ProgressLine(15, 30, 40) + "\r" + ProgressLine(30, 30));
  std::free(text);
}

TEST(ProgressBar, ShowsOnlyAfterAMomentAndWipesItsLine) {
  using namespace std::chrono_literals;
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* terminal = open_memstream(&text, &size);
  const ProgressBar::Clock::time_point start{};
  ProgressBar bar(terminal, 4, start);
  bar.Show(1, start + 100ms);
  bar.Wipe();
  std::fflush(terminal);
  EXPECT_EQ(std::string(text, size), "") << "a set done in a moment shows no bar";
  bar.Show(2, start + 400ms);
  // Only 10 ms after the last draw and not the final version, so it is skipped.
  bar.Show(3, start + 410ms);
  bar.Show(4, start + 420ms);
  bar.Wipe();
  std::fclose(terminal);
  EXPECT_EQ(std::string(text), "\r" + ProgressLine(2, 4) + "\r" + ProgressLine(4, 4) + "\r\033[K")
      << "the last is drawn however soon it comes";
  std::free(text);
}

}  // namespace
}  // namespace quorvane
