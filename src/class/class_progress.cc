#include "class/class_progress.h"

namespace quorvane {
namespace {

constexpr int kBarWidth = 40;
constexpr auto kAMoment = std::chrono::milliseconds(300);
constexpr auto kRedrawEvery = std::chrono::milliseconds(50);

}  // namespace

std::string ProgressLine(int done, int total) {
  const std::string count = std::to_string(done) + "/" + std::to_string(total);
  std::string line = "versions " + std::string(9 - count.size(), ' ') + count + " [";
  const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
  line += std::string(filled, '#') + std::string(kBarWidth - filled, ' ') + "]";
  return line;
}

ProgressBar::ProgressBar(std::FILE* terminal, int total, Clock::time_point start)
    : terminal_(terminal), total_(total), start_(start) {}

void ProgressBar::Show(int done, Clock::time_point now) {
  if (terminal_ == nullptr) return;
  if (now - start_ < kAMoment || (now - last_drawn_ < kRedrawEvery && done < total_)) return;
  last_drawn_ = now;
  shown_ = true;
  std::fprintf(terminal_, "\r%s", ProgressLine(done, total_).c_str());
  std::fflush(terminal_);
}

void ProgressBar::Wipe() {
  if (!shown_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  shown_ = false;
}

}  // namespace quorvane
