#include "terminal/key_decoder.h"

#include <cwchar>
#include <string_view>

#include "platform/keyboard.h"

namespace quorvane {
namespace {

constexpr char32_t kBel = 0x07;
constexpr char32_t kEsc = 0x1B;
constexpr char32_t kStringTerminator = 0x9C;
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;
// A C1 control is the 7-bit Esc followed by the character this much higher.
constexpr char32_t kC1Offset = 0x40;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr int kMouseReportBytes = 3;
constexpr std::size_t kReportParameters = 4;  // "200" and "201" and one more to tell them apart
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);

bool IsC1Control(char32_t c) { return c >= kFirstC1Control && c <= kLastC1Control; }
bool IsControlSequenceFinal(char32_t c) { return c >= 0x40 && c <= 0x7E; }
bool IsControlSequenceBody(char32_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsSgrMouseReport(std::string_view parameters) { return parameters.starts_with('<'); }

bool IsPasteStart(std::string_view parameters, char32_t final) { return final == U'~' && parameters == "200"; }
bool IsPasteEnd(std::string_view parameters, char32_t final) { return final == U'~' && parameters == "201"; }

// What the terminal reports of its own accord, once `final` ends the control sequence.
bool IsReport(std::string_view parameters, char32_t final) {
  const bool mouse = final == U'M' || (final == U'm' && IsSgrMouseReport(parameters));
  const bool focus = (final == U'I' || final == U'O') && parameters.empty();
  return mouse || focus || IsPasteStart(parameters, final) || IsPasteEnd(parameters, final);
}

}  // namespace

void KeyDecoder::Emit(int key, std::deque<int>& keys) const {
  if (!in_paste_) keys.push_back(key);
}

void KeyDecoder::End(int key, std::deque<int>& keys) {
  Emit(key, keys);
  state_ = State::kIdle;
}

void KeyDecoder::Feed(unsigned char byte, std::deque<int>& keys) {
  // An X10 mouse report's bytes are numbers, not characters.
  if (state_ == State::kMouse) {
    if (--mouse_bytes_left_ == 0) state_ = State::kIdle;
    return;
  }
  partial_character_ += static_cast<char>(byte);
  wchar_t character = 0;
  std::mbstate_t start{};
  const std::size_t length = std::mbrtowc(&character, partial_character_.data(), partial_character_.size(), &start);
  if (length == kIncomplete) return;
  const bool cut_short = partial_character_.size() > 1;
  partial_character_.clear();
  if (length == kInvalid) {
    // The byte did not continue the character, but it may start one of its own.
    if (cut_short) Feed(byte, keys);
    return;
  }
  // The C library's UTF-8 reads past Unicode's last code point.
  if (static_cast<char32_t>(character) > kLastCodePoint) return;
  FeedCharacter(static_cast<char32_t>(character), keys);
}

void KeyDecoder::FeedOutsideSequence(char32_t character, std::deque<int>& keys) {
  if (character == kEsc) {
    state_ = State::kAfterEsc;
  } else if (IsC1Control(character)) {
    // 8-bit CSI, SS3, OSC... start what Esc [, Esc O, Esc ]... start.
    state_ = State::kAfterEsc;
    FeedCharacter(character - kC1Offset, keys);
  } else {
    Emit(KeyOfCharacter(character), keys);
  }
}

void KeyDecoder::EndControlSequence(char32_t final, std::deque<int>& keys) {
  state_ = State::kIdle;
  if (IsPasteStart(parameters_, final)) in_paste_ = true;
  if (IsPasteEnd(parameters_, final)) in_paste_ = false;
  if (!IsReport(parameters_, final)) Emit(kNoCharacter, keys);
}

void KeyDecoder::FeedCharacter(char32_t character, std::deque<int>& keys) {
  switch (state_) {
    case State::kIdle:
    case State::kMouse:
      FeedOutsideSequence(character, keys);
      return;
    case State::kAfterEsc:
      switch (character) {
        case U'[':
          state_ = State::kControlStart;
          parameters_.clear();
          return;
        case U']':
        case U'P':
        case U'_':
        case U'^':
        case U'X':
          state_ = State::kString;
          return;
        case U'O':
          state_ = State::kSingleShift;
          return;
        default:
          break;
      }
      if (character < 0x20 || character == 127 || IsC1Control(character)) {
        // Esc, then a key of its own (another Esc starts the next sequence).
        End(kEscKey, keys);
        FeedOutsideSequence(character, keys);
        return;
      }
      End(kNoCharacter, keys);  // Alt and a character
      return;
    case State::kControlStart:
      if (character == U'M') {
        state_ = State::kMouse;
        mouse_bytes_left_ = kMouseReportBytes;
        return;
      }
      state_ = State::kControl;
      [[fallthrough]];
    case State::kControl:
      if (IsControlSequenceBody(character)) {
        if (parameters_.size() < kReportParameters) parameters_ += static_cast<char>(character);
        return;
      }
      if (IsControlSequenceFinal(character)) {
        EndControlSequence(character, keys);
        return;
      }
      // Cut short: the sequence so far is one key, and this character is read again.
      End(kNoCharacter, keys);
      FeedOutsideSequence(character, keys);
      return;
    case State::kSingleShift:
      End(kNoCharacter, keys);
      return;
    case State::kString:
      if (character == kBel || character == kStringTerminator) {
        End(kNoCharacter, keys);
      } else if (character == kEsc) {
        state_ = State::kStringEsc;
      }
      return;
    case State::kStringEsc:
      if (character == U'\\') {
        End(kNoCharacter, keys);
        return;
      }
      // The string ended at that Esc, which begins the next sequence.
      End(kNoCharacter, keys);
      state_ = State::kAfterEsc;
      FeedCharacter(character, keys);
      return;
  }
}

void KeyDecoder::TimeOut(std::deque<int>& keys) {
  // The rest of a paste may come later than a sequence's: the terminal waits for it longer.
  if (in_paste_) return;
  partial_character_.clear();
  switch (state_) {
    case State::kIdle:
      return;
    case State::kAfterEsc:
      End(kEscKey, keys);
      return;
    case State::kMouse:
      state_ = State::kIdle;
      return;
    case State::kControl:
      if (IsSgrMouseReport(parameters_)) {
        state_ = State::kIdle;
        return;
      }
      [[fallthrough]];
    default:
      End(kNoCharacter, keys);
      return;
  }
}

void KeyDecoder::EndPaste() {
  partial_character_.clear();
  state_ = State::kIdle;
  in_paste_ = false;
}

bool KeyDecoder::TakeKeyCode(std::deque<int>& keys) {
  partial_character_.clear();
  switch (state_) {
    case State::kIdle:
      return in_paste_;
    case State::kMouse:
      // A report's byte that the terminal description names as a key (Delete as
      // Backspace).
      if (--mouse_bytes_left_ == 0) state_ = State::kIdle;
      return true;
    case State::kString:
      return true;
    case State::kStringEsc:
      state_ = State::kString;
      return true;
    default:
      End(kNoCharacter, keys);
      return true;
  }
}

}  // namespace quorvane
