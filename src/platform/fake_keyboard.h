#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace quorvane {

// Thrown when a flow reads past the keys its test scripted, so the test ends
// instead of hanging.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("the scripted keys ran out") {}
};

// Keys typed in advance. Pauses end at once and are recorded.
class FakeKeyboard final : public Keyboard {
 public:
  struct PauseRecord {
    int seconds;
    bool ended_by_key;
    bool operator==(const PauseRecord&) const = default;
  };

  void Type(std::string_view characters);
  void Press(int key);

  int ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void WaitForKey() override;
  void Pause(int seconds) override;

  const std::vector<PauseRecord>& pauses() const { return pauses_; }
  std::size_t keys_left() const { return keys_.size(); }

 private:
  std::deque<int> keys_;
  std::vector<PauseRecord> pauses_;
};

}  // namespace quorvane
