#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "screen_speech.h"

namespace quorvane {

// Ctrl-C on the page: the run ends where it is, as the terminal program's interrupt ends it.
class RunInterrupted : public std::runtime_error {
 public:
  RunInterrupted() : std::runtime_error("interrupted") {}
};

// The page's terminal: the console's grid drawn in xterm.js, the border colour around it,
// and the keys the page queues. Every wait is one call to the page that resolves on a key
// or a timeout, so the program's blocking waits stay as they are.
class WebTerminal final : public Display, public Keyboard {
 public:
  void Show(const Console& console) override;
  void Bell() override;

  int ReadKey() override;
  bool KeyWaiting() override;
  void WaitForKey() override;
  void Pause(int seconds) override;

  // Tells the page the run has ended (with the failure's message, if any) and waits until
  // it is to start again: the page's button, or Enter.
  void AwaitStartAgain(const std::string& failure);

 private:
  // The first queued key, or none; an interrupt ends the run instead.
  std::optional<int> FrontKey();
  // Tells the page what a screen reader says of the screen, once the program waits on it.
  void Speak();

  ScreenGrid shown_{};
  bool shown_valid_ = false;
  int border_shown_ = -1;
  ScreenSpeech speech_;
};

}  // namespace quorvane
