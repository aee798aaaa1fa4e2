#include "terminal/key_decoder.h"

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace quorvane {
namespace {

constexpr char32_t kBel = 0x07;
constexpr char32_t kEsc = 0x1B;
constexpr char32_t kStringTerminator = 0x9C;
constexpr int kMouseReportBytes = 3;

bool IsControlSequenceFinal(char32_t c) { return c >= 0x40 && c <= 0x7E; }
bool IsControlSequenceBody(char32_t c) { return c >= 0x20 && c <= 0x3F; }

}  // namespace

int KeyOfCharacter(char32_t character) {
  switch (character) {
    case U'\r':
    case U'\n':
      return kEnterKey;
    case 127:
      return kBackspaceKey;
    default:
      if (character < 0x20) return static_cast<int>(character);
      return UnicodeToCp437(character).value_or(kNoCharacter);
  }
}

void KeyDecoder::End(int key, std::deque<int>& keys) {
  keys.push_back(key);
  state_ = State::kIdle;
}

void KeyDecoder::FeedOutsideSequence(char32_t character, std::deque<int>& keys) {
  if (character == kEsc) {
    state_ = State::kAfterEsc;
  } else {
    keys.push_back(KeyOfCharacter(character));
  }
}

void KeyDecoder::Feed(char32_t character, std::deque<int>& keys) {
  switch (state_) {
    case State::kIdle:
      FeedOutsideSequence(character, keys);
      return;
    case State::kAfterEsc:
      switch (character) {
        case U'[':
          state_ = State::kControlStart;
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
      if (character < 0x20 || character == 127) {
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
      if (IsControlSequenceBody(character)) return;
      if (IsControlSequenceFinal(character)) {
        End(kNoCharacter, keys);
        return;
      }
      // Cut short: the sequence so far is one key, and this character is read again.
      End(kNoCharacter, keys);
      FeedOutsideSequence(character, keys);
      return;
    case State::kMouse:
      if (--mouse_bytes_left_ == 0) End(kNoCharacter, keys);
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
      Feed(character, keys);
      return;
  }
}

void KeyDecoder::TimeOut(std::deque<int>& keys) {
  if (state_ == State::kIdle) return;
  End(state_ == State::kAfterEsc ? kEscKey : kNoCharacter, keys);
}

bool KeyDecoder::TakeKeyCode(std::deque<int>& keys) {
  switch (state_) {
    case State::kIdle:
      return false;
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
