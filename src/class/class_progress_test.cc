#include "class/class_progress.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvane {
namespace {

TEST(ProgressLine, FillsTheBarInProportion) {
  EXPECT_EQ(ProgressLine(0, 30), "versions      0/30 [" + std::string(40, ' ') + "]");
  EXPECT_EQ(ProgressLine(15, 30), "versions     15/30 [" + std::string(20, '#') + std::string(20, ' ') + "]");
  EXPECT_EQ(ProgressLine(999, 999), "versions   999/999 [" + std::string(40, '#') + "]");
  EXPECT_EQ(ProgressLine(1, 999).size(), 61u);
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
