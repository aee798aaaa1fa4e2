#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace quorvane {
namespace {

// Feeds `input` (U+FFFF stands for the escape delay passing with nothing read) and
// returns the keys.
std::vector<int> Keys(const std::u32string& input) {
  KeyDecoder decoder;
  std::deque<int> keys;
  for (char32_t c : input) {
    if (c == U'\uFFFF') {
      decoder.TimeOut(keys);
    } else {
      decoder.Feed(c, keys);
    }
  }
  return {keys.begin(), keys.end()};
}

TEST(KeyDecoder, EverySequenceIsOneKeyWithoutACharacter) {
  constexpr int none = kNoCharacter;
  const struct {
    const char* what;
    std::u32string input;
    std::vector<int> keys;
  } cases[] = {
      {"plain characters", U"1a\r\n\x7f\x08", {'1', 'a', kEnterKey, kEnterKey, kBackspaceKey, kBackspaceKey}},
      {"a character code page 437 has", U"\u00E9\u00B2", {0x82, 0xFD}},
      {"one code page 437 lacks", U"\u20AC", {none}},
      {"Esc alone", U"\x1b\uFFFF1", {kEscKey, '1'}},
      {"Esc, Esc", U"\x1b\x1b\uFFFF", {kEscKey, kEscKey}},
      {"Esc, then Enter", U"\x1b\r", {kEscKey, kEnterKey}},
      {"Alt and a digit", U"\x1b" U"1" U"2", {none, '2'}},
      {"a cursor key curses did not know", U"\x1b[A1", {none, '1'}},
      {"a CSI longer than 32 bytes", U"\x1b[" + std::u32string(40, U'1') + U";2~3", {none, '3'}},
      {"a CSI cut short by Enter", U"\x1b[12\r", {none, kEnterKey}},
      {"a CSI ended by ~", U"\x1b[12~3", {none, '3'}},
      {"a CSI cut short by the delay", U"\x1b[12\uFFFF3", {none, '3'}},
      {"an OSC cut short by the delay", U"\x1b]0;1\uFFFF2", {none, '2'}},
      {"SS3", U"\x1bOP4", {none, '4'}},
      {"an OSC title ended by BEL", U"\x1b]0;1\x07" U"2", {none, '2'}},
      {"an OSC ended by ESC \\", U"\x1b]0;1\x1b\\2", {none, '2'}},
      {"an OSC ended by ST", U"\x1b]0;1\u009C2", {none, '2'}},
      {"a DCS string", U"\x1bP1$r0m\x1b\\3", {none, '3'}},
      {"an APC string", U"\x1b_G1;2\x1b\\4", {none, '4'}},
      {"a PM string", U"\x1b^1\x07" U"1", {none, '1'}},
      {"an SOS string", U"\x1bX1\x07" U"1", {none, '1'}},
      {"a string cut by another sequence", U"\x1b]0;1\x1b[A2", {none, none, '2'}},
      {"an X10 mouse report", U"\x1b[M !!1", {none, '1'}},
      {"a mouse report whose bytes look like a CSI end", U"\x1b[M#AB2", {none, '2'}},
      {"an SGR mouse report", U"\x1b[<0;12;5M3", {none, '3'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Keys(c.input), c.keys) << c.what;
  }
}

TEST(KeyDecoder, KeysCursesDecodedJoinAPendingSequence) {
  KeyDecoder decoder;
  std::deque<int> keys;
  EXPECT_FALSE(decoder.TakeKeyCode(keys)) << "a key of its own";
  decoder.Feed(U'\x1b', keys);
  EXPECT_TRUE(decoder.AfterEsc());
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "Alt and a cursor key";
  decoder.Feed(U'\x1b', keys);
  decoder.Feed(U']', keys);
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "inside a string";
  decoder.Feed(U'\x07', keys);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), (std::vector<int>{kNoCharacter, kNoCharacter}));
}

}  // namespace
}  // namespace quorvane
