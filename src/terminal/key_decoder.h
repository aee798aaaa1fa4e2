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
// markers around a paste. Nor is the text of a bracketed paste: it is dropped, keys and
// sequences alike, up to its end marker. An Esc that nothing follows within the delay is
// the Esc key.
class KeyDecoder {
 public:
  // One byte as read; the keys it completes are appended to `keys`.
  void Feed(unsigned char byte, std::deque<int>& keys);
  // Nothing more came within the delay: what is pending becomes a key, or is dropped. In
  // a paste, nothing changes: its end is waited for longer (EndPaste).
  void TimeOut(std::deque<int>& keys);
  // A key that curses decoded has come; true when it is part of a pending sequence (the
  // two are one key) or of a paste, false when it is a key of its own.
  bool TakeKeyCode(std::deque<int>& keys);

  // Only an Esc is pending: curses has already waited the escape delay for what follows.
  bool AfterEsc() const { return state_ == State::kAfterEsc && partial_character_.empty(); }
  // An Esc, a sequence behind it or part of a character is pending.
  bool Pending() const { return state_ != State::kIdle || !partial_character_.empty(); }
  // Between a paste's start marker and its end marker.
  bool InPaste() const { return in_paste_; }
  // A paste whose end marker never came: what is pending of it is dropped, and what
  // follows is keys again.
  void EndPaste();

 private:
  enum class State { kIdle, kAfterEsc, kControl, kControlStart, kMouse, kSingleShift, kString, kStringEsc };

  void FeedCharacter(char32_t character, std::deque<int>& keys);
  void FeedOutsideSequence(char32_t character, std::deque<int>& keys);
  // The control sequence's final character has come: one key, unless it is a report.
  void EndControlSequence(char32_t final, std::deque<int>& keys);
  // A key, unless it is part of a paste.
  void Emit(int key, std::deque<int>& keys) const;
  void End(int key, std::deque<int>& keys);

  State state_ = State::kIdle;
  std::string partial_character_;  // its bytes so far
  // The start of a control sequence's parameters, enough to tell a report from a key.
  std::string parameters_;
  int mouse_bytes_left_ = 0;
  bool in_paste_ = false;
};

}  // namespace quorvane
