#pragma once

#include <deque>
#include <string>

namespace quorvane {

// Turns the bytes a terminal sends into keys, once curses has taken out the keys its
// terminal description knows. Bytes make characters in the locale's encoding: a byte
// that can neither start nor continue one is dropped, and so is a character cut short by
// the next key or by the delay. What is left behind an Esc is one key without a
// character, whatever its length: a control sequence (CSI) up to its final byte, and an
// OSC, DCS, APC, PM or SOS string up to BEL or ESC \. A C1 control character (U+009B,
// the 8-bit CSI) is its Esc form (Esc [). Reports the terminal makes on its
// own are no keys at all: mouse reports (X10, SGR, urxvt), focus in and out, and the
// markers around a paste. An Esc that nothing follows within the delay is the Esc key.
class KeyDecoder {
 public:
  // One byte as read; the keys it completes are appended to `keys`.
  void Feed(unsigned char byte, std::deque<int>& keys);
  // Nothing more came within the delay: what is pending becomes a key, or is dropped.
  void TimeOut(std::deque<int>& keys);
  // A key that curses decoded has come; true when it is part of a pending sequence (the
  // two are one key), false when it is a key of its own.
  bool TakeKeyCode(std::deque<int>& keys);

  // Only an Esc is pending: curses has already waited the escape delay for what follows.
  bool AfterEsc() const { return state_ == State::kAfterEsc && partial_character_.empty(); }
  // An Esc, a sequence behind it or part of a character is pending.
  bool Pending() const { return state_ != State::kIdle || !partial_character_.empty(); }

 private:
  enum class State { kIdle, kAfterEsc, kControl, kControlStart, kMouse, kSingleShift, kString, kStringEsc };

  void FeedCharacter(char32_t character, std::deque<int>& keys);
  void FeedOutsideSequence(char32_t character, std::deque<int>& keys);
  // The control sequence's final character has come: one key, unless it is a report.
  void EndControlSequence(char32_t final, std::deque<int>& keys);
  void End(int key, std::deque<int>& keys);

  State state_ = State::kIdle;
  std::string partial_character_;  // its bytes so far
  // The start of a control sequence's parameters, enough to tell a report from a key.
  std::string parameters_;
  int mouse_bytes_left_ = 0;
};

}  // namespace quorvane
