/*
 * Draws a progress line over itself with a carriage return, at a limited rate, and erases it at
 * the end. Show decides whether a redraw is due and asks for the width anew each time;
 * ProgressLine fits the text to it.
 */
#include "class/class_progress.h"

#include <sys/ioctl.h>

#include <algorithm>

namespace quorvane {
namespace {

constexpr int kBarWidth = 40;
constexpr int kShortestBar = 10;
constexpr int kUnknownColumns = 80;
constexpr auto kAMoment = std::chrono::milliseconds(300);
constexpr auto kRedrawEvery = std::chrono::milliseconds(50);

}  // namespace

std::string ProgressLine(int done, int total, int columns) {
  const std::string count = std::to_string(done) + "/" + std::to_string(total);
  // The count must have at most 9 characters, as the subtraction is unsigned; "999/999" has 7.
  const std::string counted = "versions " + std::string(9 - count.size(), ' ') + count;
  const int room = (columns > 0 ? columns : kUnknownColumns) - 1;
  const int bar = std::min<int>(kBarWidth, room - static_cast<int>(counted.size()) - 3);  // " [" and "]"
  if (bar < kShortestBar) return room >= static_cast<int>(counted.size()) ? counted : "";
  // Rounds down, so the bar is full only when all are done: 15 of 30 on a bar of 18 fills 9.
  const int filled = total > 0 ? done * bar / total : bar;
  return counted + " [" + std::string(filled, '#') + std::string(bar - filled, ' ') + "]";
}

int TerminalColumns(int fd) {
  winsize size{};
  return ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

ProgressBar::ProgressBar(std::FILE* terminal, int total, Clock::time_point start, std::function<int()> columns)
    : terminal_(terminal), total_(total), start_(start), columns_(std::move(columns)) {}

void ProgressBar::Show(int done, Clock::time_point now) {
  if (terminal_ == nullptr) return;
  // The last version skips the wait between redraws, but not the first moment.
  if (now - start_ < kAMoment || (now - last_drawn_ < kRedrawEvery && done < total_)) return;
  const std::string line = ProgressLine(done, total_, columns_());
  if (line.empty()) return;
  last_drawn_ = now;
  shown_ = true;
  std::fprintf(terminal_, "\r%s", line.c_str());
  std::fflush(terminal_);
}

void ProgressBar::Wipe() {
  // Also keeps a null terminal from being written to, since shown_ is set only after a draw.
  if (!shown_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace quorvane
