#pragma once

#include <deque>

namespace quorvane {

// Turns the characters a terminal sends into keys, once curses has taken out the keys
// its terminal description knows. What is left behind an Esc is one key without a
// character, whatever its length: a control sequence (CSI) up to its final byte, the
// three bytes of an X10 mouse report, and an OSC, DCS, APC, PM or SOS string up to BEL
// or ESC \. An Esc that nothing follows within the escape delay is the Esc key.
class KeyDecoder {
 public:
  // One character as read; the keys it completes are appended to `keys`.
  void Feed(char32_t character, std::deque<int>& keys);
  // Nothing more came within the delay: what is pending becomes a key.
  void TimeOut(std::deque<int>& keys);
  // A key that curses decoded has come; true when it is part of a pending sequence (the
  // two are one key), false when it is a key of its own.
  bool TakeKeyCode(std::deque<int>& keys);

  // Only an Esc is pending: curses has already waited the escape delay for what follows.
  bool AfterEsc() const { return state_ == State::kAfterEsc; }
  // An Esc or a sequence behind it is pending.
  bool Pending() const { return state_ != State::kIdle; }

 private:
  enum class State { kIdle, kAfterEsc, kControl, kControlStart, kMouse, kSingleShift, kString, kStringEsc };

  void FeedOutsideSequence(char32_t character, std::deque<int>& keys);
  void End(int key, std::deque<int>& keys);

  State state_ = State::kIdle;
  int mouse_bytes_left_ = 0;
};

// The key of a character outside any escape sequence.
int KeyOfCharacter(char32_t character);

}  // namespace quorvane
