#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "terminal/key_decoder.h"

namespace quorvane {

// The real display and keyboard: the console's grid drawn on a terminal with ncursesw,
// at the top left, with the border colour around it. Keeps the terminal's own normal
// screen (no alternate screen), so the last screen stays visible after the program.
class CursesTerminal final : public Display, public Keyboard {
 public:
  // Why the program cannot run on this terminal and locale, as one line saying how to
  // start it; nothing when it can. Touches nothing on the terminal.
  static std::optional<std::string> Refusal();

  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  // Gives the terminal back to the shell: modes, cursor, colours. Safe to call twice.
  void Restore();

  void Show(const Console& console) override;
  void Bell() override;

  int ReadKey() override;
  bool KeyWaiting() override;
  void WaitForKey() override;
  void Pause(int seconds) override;

 private:
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;

  // Reads input until a key is queued or the deadline passes; false on timeout.
  bool QueueNextKey(Deadline deadline);
  void SetCursorShown(bool shown);
  void OnResize();
  bool WindowLargeEnough() const;
  void DrawCell(int row, int column, const Cell& cell);
  void DrawBorder(int border);
  void DrawTooSmallMessage();

  std::deque<int> keys_;
  KeyDecoder decoder_;
  const bool line_drawing_;  // lines and blocks from the terminal's line-drawing set
  bool cursor_shown_ = true;
  const Console* console_ = nullptr;
  std::array<Cell, kScreenRows * kScreenColumns> shown_{};
  bool shown_valid_ = false;  // whether shown_ and the border are what the terminal shows
  int border_shown_ = 0;
  bool too_small_message_shown_ = false;
  bool active_ = false;
};

}  // namespace quorvane
