/*
 * Serves reads from a queue of scripted keys, throwing where a real wait would block on an empty
 * queue.
 */
#include "platform/fake_keyboard.h"

namespace quorvane {

void FakeKeyboard::Type(std::string_view characters) {
  // Through unsigned char, byte 0xFD becomes key 253 rather than a negative number.
  for (char c : characters) keys_.push_back(static_cast<unsigned char>(c));
}

void FakeKeyboard::Press(int key) { keys_.push_back(key); }

int FakeKeyboard::ReadKey() {
  WaitForKey();
  const int key = keys_.front();
  keys_.pop_front();
  return key;
}

void FakeKeyboard::WaitForKey() {
  if (keys_.empty()) throw KeyScriptExhausted();
}

void FakeKeyboard::Pause(int seconds) {
  if (seconds == 0) WaitForKey();
  pauses_.push_back({seconds, !keys_.empty()});
}

}  // namespace quorvane
