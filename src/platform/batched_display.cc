/*
 * Delays console changes so that several reach the display as one update. Show keeps only a
 * pointer to the console, so a later Flush draws the grid as it stands by then. The wrappers flush
 * before they pass a blocking call on.
 */
#include "platform/batched_display.h"

namespace quorvane {

void BatchedDisplay::Show(const Console& console) {
  pending_ = &console;
  if (now_() - frame_start_ >= kFrame) {
    Flush();
    StartFrame();
  }
}

void BatchedDisplay::Bell() { display_.Bell(); }

void BatchedDisplay::Flush() {
  if (pending_ == nullptr) return;
  const Console& console = *pending_;
  pending_ = nullptr;
  display_.Show(console);
}

int ShownBeforeKeys::ReadKey() {
  display_.Flush();
  const int key = keyboard_.ReadKey();
  // Without this, the time spent waiting would count as computing and the next change would be
  // shown alone.
  display_.StartFrame();
  return key;
}

void ShownBeforeKeys::WaitForKey() {
  display_.Flush();
  keyboard_.WaitForKey();
  display_.StartFrame();
}

void ShownBeforeKeys::Pause(int seconds) {
  display_.Flush();
  keyboard_.Pause(seconds);
  display_.StartFrame();
}

void ShownBeforePrinting::BeginJob(std::string_view sheet_number) {
  display_.Flush();
  printer_.BeginJob(sheet_number);
}

void ShownBeforePrinting::Send(std::string_view bytes) {
  display_.Flush();
  printer_.Send(bytes);
}

void ShownBeforePrinting::EndJob() {
  display_.Flush();
  printer_.EndJob();
}

}  // namespace quorvane
