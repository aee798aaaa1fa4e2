/*
 * Draws the console on the page and turns the page's queued keys into the program's. Show keeps
 * the cells it last drew, which serve both the next update and the speech. Reads, waits and pauses
 * look at the queue through FrontKey, so an interrupt at its front throws out of them;
 * AwaitStartAgain reads the queue itself and never throws RunInterrupted.
 */
#include "web_terminal.h"

#include <optional>
#include <string>
#include <vector>

#include "screen_update.h"
#include "web_imports.h"

namespace quorvane {

void WebTerminal::Show(const Console& console) {
  // Compared whole but sent as its low three bits: 9 goes out as 1.
  if (console.border_color() != border_shown_) {
    border_shown_ = console.border_color();
    quorvane_show_border(border_shown_ & 7);
  }
  const std::string update = ScreenUpdate(shown_valid_ ? &shown_ : nullptr, console);
  quorvane_write(update.data(), static_cast<int>(update.size()));
  shown_ = console.cells();
  shown_valid_ = true;
}

void WebTerminal::Bell() { quorvane_bell(); }

namespace {

std::string Lines(const std::vector<std::string>& texts) {
  std::string lines;
  for (const std::string& text : texts) lines += (lines.empty() ? "" : "\n") + text;
  return lines;
}

// The page is told of a pause for as long as it lasts, also when an interrupt ends it.
class PauseShown {
 public:
  explicit PauseShown(int seconds) { quorvane_pause_started(seconds); }
  PauseShown(const PauseShown&) = delete;
  PauseShown& operator=(const PauseShown&) = delete;
  ~PauseShown() { quorvane_pause_ended(); }
};

}  // namespace

void WebTerminal::Speak() {
  if (!shown_valid_) return;
  const std::optional<Speech> speech = speech_.Next(shown_);
  if (!speech) return;
  quorvane_screen_spoken(Lines(speech->said).c_str(), Lines(speech->screen).c_str());
}

std::optional<int> WebTerminal::FrontKey() {
  const int key = quorvane_peek_key();
  if (key == kQueueEmpty) return std::nullopt;
  if (key == kInterruptKey) {
    // Dropped before the throw, or the same interrupt would still be at the front for the next
    // look.
    quorvane_drop_key();
    throw RunInterrupted();
  }
  return KeyOfCharacter(static_cast<char32_t>(key));
}

int WebTerminal::ReadKey() {
  WaitForKey();
  // WaitForKey returns only once a key is at the front, so the optional is never empty here.
  const int key = *FrontKey();
  quorvane_drop_key();
  return key;
}

bool WebTerminal::KeyWaiting() { return FrontKey().has_value(); }

void WebTerminal::WaitForKey() {
  Speak();
  while (!FrontKey()) quorvane_wait_for_key(-1);
}

void WebTerminal::Pause(int seconds) {
  const PauseShown shown(seconds);
  // Zero or less waits for a key without limit; 2 waits at most 2000 ms. The key that ends a pause
  // stays queued for the next read.
  if (seconds <= 0) {
    WaitForKey();
    return;
  }
  Speak();
  if (!FrontKey()) quorvane_wait_for_key(seconds * 1000);
  // An interrupt that ended the pause ends the run.
  FrontKey();
}

void WebTerminal::AwaitStartAgain(const std::string& failure) {
  Speak();
  quorvane_run_ended(failure.c_str());
  for (;;) {
    quorvane_wait_for_key(-1);
    const int key = quorvane_peek_key();
    if (key == kQueueEmpty) continue;
    quorvane_drop_key();
    if (key == kStartAgainKey || key == kEnterKey) break;
  }
  quorvane_run_started();
}

}  // namespace quorvane
