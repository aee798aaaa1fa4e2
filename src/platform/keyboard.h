#pragma once

namespace quorvane {

// A key is the code page 437 character it types, or kNoCharacter for keys that type
// none (cursor and function keys, unknown escape sequences).
inline constexpr int kNoCharacter = 0;
inline constexpr int kBackspaceKey = 8;
inline constexpr int kEnterKey = 13;
inline constexpr int kEscKey = 27;

// The key a character types where no escape sequence holds it: Enter for a carriage
// return or line feed, Backspace for Delete, control codes as they are, and the code page
// 437 character, or none where code page 437 lacks it.
int KeyOfCharacter(char32_t character);

// Abstract so it can be mocked out for tests. Waiting and pausing never consume the
// key that ends them: it stays queued for the next ReadKey.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Waits for a key and takes it; nothing is echoed.
  virtual int ReadKey() = 0;
  // Whether a key is waiting, without blocking.
  virtual bool KeyWaiting() = 0;
  // Returns once a key is waiting.
  virtual void WaitForKey() = 0;
  // Returns after `seconds`, or as soon as a key is waiting; 0 waits for a key.
  virtual void Pause(int seconds) = 0;
};

}  // namespace quorvane
