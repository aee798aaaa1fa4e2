/*
 * Checks KeyDecoder by feeding it raw bytes and comparing the keys it appends with an expected
 * list. Tables of cases go through Keys, which plays bursts of input with a timeout after each,
 * while calls that leave no trace in the key list, such as TakeKeyCode and EndPaste, are made on a
 * decoder directly. The fixture puts a UTF-8 locale in force first, since the decoder builds
 * characters with the C library's locale-dependent mbrtowc. Most inputs end in a digit: if a
 * sequence ends too early or too late, stray keys appear or the digit is lost.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace quorvane {
namespace {

// The program runs in the user's locale; these tests in a UTF-8 one.
class KeyDecoderTest : public testing::Test {
 protected:
  // uselocale changes the calling thread's locale and returns the one it replaces, which is kept
  // for the destructor.
  KeyDecoderTest() : utf8_(newlocale(LC_ALL_MASK, "C.UTF-8", nullptr)), previous_(uselocale(utf8_)) {}
  ~KeyDecoderTest() override {
    // The old locale goes back first: freeing a locale object that is still the thread's current
    // one is undefined.
    uselocale(previous_);
    freelocale(utf8_);
  }

 private:
  // Must stay declared before previous_: members are initialized in declaration order, and
  // previous_'s initializer installs this locale.
  locale_t utf8_;
  locale_t previous_;
};

// Feeds each burst of bytes, the escape delay passing after each, and returns the keys.
std::vector<int> Keys(const std::vector<std::string>& bursts) {
  // A fresh decoder per call, so no pending state or open paste carries over from one case to the
  // next.
  KeyDecoder decoder;
  std::deque<int> keys;
  for (const std::string& burst : bursts) {
    for (char byte : burst) decoder.Feed(static_cast<unsigned char>(byte), keys);
    // Runs after the last burst too, so an Esc left pending there still becomes a key: of the two
    // in "Esc, Esc", the second Esc produces the first key and this call the second.
    decoder.TimeOut(keys);
  }
  return {keys.begin(), keys.end()};
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) repeated += text;
  return repeated;
}

// Some literals are split, as in "\x07" "2", because a hex escape takes in all the hex digits that
// follow it. The 2001 case depends on the decoder keeping four parameter characters: with three it
// would read "200" and open a paste.
TEST_F(KeyDecoderTest, EverySequenceIsOneKeyWithoutACharacter) {
  constexpr int none = kNoCharacter;
  const struct {
    const char* what;
    std::vector<std::string> bursts;
    std::vector<int> keys;
  } cases[] = {
      {"plain characters", {"1a\r\n\x7f\x08"}, {'1', 'a', kEnterKey, kEnterKey, kBackspaceKey, kBackspaceKey}},
      {"characters code page 437 has", {"\xC3\xA9\xC2\xB2"}, {0x82, 0xFD}},
      {"one code page 437 lacks", {"\xE2\x82\xAC"}, {none}},
      {"Esc alone", {"\x1b", "1"}, {kEscKey, '1'}},
      {"Esc, Esc", {"\x1b\x1b"}, {kEscKey, kEscKey}},
      {"Esc, then Enter", {"\x1b\r"}, {kEscKey, kEnterKey}},
      {"Alt and a digit", {"\x1b" "12"}, {none, '2'}},
      {"a cursor key curses did not know", {"\x1b[A1"}, {none, '1'}},
      {"a function key curses did not know", {"\x1b[15~1"}, {none, '1'}},
      {"a CSI longer than 32 bytes", {"\x1b[" + std::string(40, '1') + ";2~3"}, {none, '3'}},
      {"a CSI cut short by Enter", {"\x1b[12\r"}, {none, kEnterKey}},
      {"a CSI cut short by the delay", {"\x1b[12", "3"}, {none, '3'}},
      {"an OSC cut short by the delay", {"\x1b]0;1", "2"}, {none, '2'}},
      {"SS3", {"\x1bOP4"}, {none, '4'}},
      {"an OSC title ended by BEL", {"\x1b]0;1\x07" "2"}, {none, '2'}},
      {"an OSC ended by ESC \\", {"\x1b]0;1\x1b\\2"}, {none, '2'}},
      {"an OSC ended by ST", {"\x1b]0;1\xC2\x9C" "2"}, {none, '2'}},
      {"a DCS string", {"\x1bP1$r0m\x1b\\3"}, {none, '3'}},
      {"an APC string", {"\x1b_G1;2\x1b\\4"}, {none, '4'}},
      {"a PM string", {"\x1b^1\x07" "1"}, {none, '1'}},
      {"an SOS string", {"\x1bX1\x07" "1"}, {none, '1'}},
      {"a string cut by another sequence", {"\x1b]0;1\x1b[A2"}, {none, none, '2'}},
      {"a paste marker that is not one", {"\x1b[2001~"}, {none}},
      {"8-bit CSI", {"\xC2\x9B" "1A2"}, {none, '2'}},
      {"8-bit CSI, a function key", {"\xC2\x9B" "15~3"}, {none, '3'}},
      {"8-bit CSI cut short by the delay", {"\xC2\x9B" "1", "2"}, {none, '2'}},
      {"8-bit SS3", {"\xC2\x8F" "P4"}, {none, '4'}},
      {"8-bit OSC ended by 8-bit ST", {"\xC2\x9D" "0;1\xC2\x9C" "2"}, {none, '2'}},
      {"8-bit DCS", {"\xC2\x90" "1$r\x1b\\3"}, {none, '3'}},
      {"Esc, then 8-bit CSI", {"\x1b\xC2\x9B" "1~2"}, {kEscKey, none, '2'}},
      {"8-bit CSI behind a CSI cut short", {"\x1b[1\xC2\x9B" "2~3"}, {none, none, '3'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.bursts), c.keys) << c.what;
}

// The final '1' must survive the bad bytes before it. With C3 then '1', the pair is invalid, so
// the decoder clears both and feeds '1' again by itself.
TEST_F(KeyDecoderTest, BytesThatMakeNoCharacterAreDroppedAndTheNextKeyCounts) {
  const struct {
    const char* what;
    std::vector<std::string> bursts;
  } cases[] = {
      {"0xFF", {"\xFF" "1"}},
      {"a lone continuation byte", {"\x80" "1"}},
      {"8-bit CSI", {"\x9B" "1"}},
      {"a lead byte cut short by the next key", {"\xC3" "1"}},
      {"a lead byte cut short by the delay", {"\xC3", "1"}},
      {"an overlong encoding", {"\xC0\xB1" "1"}},
      {"an overlong three bytes", {"\xE0\x80\x80" "1"}},
      {"a surrogate", {"\xED\xA0\x80" "1"}},
      {"past Unicode's end", {"\xF4\x90\x80\x80" "1"}},
      {"a five-byte form", {"\xF8\x88\x80\x80\x80" "1"}},
      {"four bytes cut short by the next key", {"\xF0\x9F\x98" "1"}},
      {"four bytes cut short by the delay", {"\xF0\x9F\x98", "1"}},
      {"many in a row", {Repeated("\xFF\xC3", 200) + "1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.bursts), std::vector<int>{'1'}) << c.what;
  // Stands apart from the table because it yields two keys: Esc breaks off the character, is read
  // again as an Esc, and the timeout turns it into a key.
  EXPECT_EQ(Keys({"\xF0\x9F\x98\x1b", "1"}), (std::vector<int>{kEscKey, '1'})) << "cut short by Esc";
}

// X10 bytes are counted before any character decoding: after ESC [ M exactly three are skipped, so
// 'A' and 'B' in "#AB1" end nothing and the invalid 84 bytes still count. The SGR report cut short
// gives no key because its parameters start with '<'; another unfinished control sequence would
// give kNoCharacter.
TEST_F(KeyDecoderTest, ReportsTheTerminalMakesAreNoKeys) {
  const struct {
    const char* what;
    std::vector<std::string> bursts;
  } cases[] = {
      {"an X10 mouse report", {"\x1b[M !!1"}},
      {"an X10 report whose bytes look like a CSI end", {"\x1b[M#AB1"}},
      {"an X10 report past column 95", {"\x1b[M@\x84\x84" "1"}},
      {"an X10 report at column 94, a Delete byte", {"\x1b[M@\x7f\x7f" "1"}},
      {"an X10 report cut short by the delay", {"\x1b[M@", "1"}},
      {"an SGR press", {"\x1b[<0;12;5M1"}},
      {"an SGR release", {"\x1b[<0;12;5m1"}},
      {"an SGR report cut short by the delay", {"\x1b[<35;6", "1"}},
      {"an urxvt report", {"\x1b[32;6;6M1"}},
      {"focus in and out", {"\x1b[I\x1b[O1"}},
      {"focus in and out, 8-bit", {"\xC2\x9B" "I\xC2\x9B" "O1"}},
      {"paste markers", {"\x1b[200~\x1b[201~1"}},
      {"a burst of both kinds", {Repeated("\x1b[M@\x84\x84", 40) + Repeated("\x1b[<35;6;6M", 59) + "1"}},
      {"a burst that reads as one", {Repeated("\x1b[M@\x84\x84", 40), Repeated("\x1b[<35;6;6M", 59), "1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.bursts), std::vector<int>{'1'}) << c.what;
}

// A timeout inside a paste leaves pending input alone, so the end marker split into "\x1b[2" and
// "01~" is still recognized across two bursts.
TEST_F(KeyDecoderTest, APastedTextIsNoKeysUpToItsEndMarker) {
  const struct {
    const char* what;
    std::vector<std::string> bursts;
    std::vector<int> keys;
  } cases[] = {
      {"words and a digit", {"\x1b[200~hello 3 world\x1b[201~1"}, {'1'}},
      {"Enter, Esc and a sequence inside", {"\x1b[200~3\r\x1b\x1b[A\x1bOP4\x1b[201~2"}, {'2'}},
      {"a paste that comes in pieces", {"\x1b[200~1", "2\xC3", "\xA9", "\x1b[2", "01~3"}, {'3'}},
      {"8-bit markers", {"\xC2\x9B" "200~3\xC2\x9B" "201~4"}, {'4'}},
      {"an end marker alone", {"\x1b[201~1"}, {'1'}},
      {"a marker that is not one", {"\x1b[2000~1\x1b[201~2"}, {kNoCharacter, '1', '2'}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(c.bursts), c.keys) << c.what;

  // Keys returns nothing but the key list, so the paste's state between calls is checked on a
  // decoder of its own.
  KeyDecoder decoder;
  std::deque<int> keys;
  for (unsigned char byte : std::string("\x1b[200~")) decoder.Feed(byte, keys);
  EXPECT_TRUE(decoder.InPaste());
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "a key curses decoded in the paste";
  decoder.Feed(0x1b, keys);
  decoder.TimeOut(keys);
  EXPECT_TRUE(decoder.InPaste()) << "the delay does not end a paste";
  // Without this the pending Esc would join the '1' below into one kNoCharacter, as Alt and a
  // character.
  decoder.EndPaste();
  EXPECT_FALSE(decoder.Pending()) << "the Esc was the paste's";
  decoder.Feed('1', keys);
  EXPECT_FALSE(decoder.TakeKeyCode(keys)) << "a key of its own once the paste has ended";
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), std::vector<int>{'1'});
}

TEST_F(KeyDecoderTest, KeysCursesDecodedJoinAPendingSequence) {
  KeyDecoder decoder;
  std::deque<int> keys;
  EXPECT_FALSE(decoder.TakeKeyCode(keys)) << "a key of its own";
  decoder.Feed(0x1b, keys);
  EXPECT_TRUE(decoder.AfterEsc());
  // Ends the pending Esc as the first kNoCharacter in the list checked at the end.
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "Alt and a cursor key";
  decoder.Feed(0x1b, keys);
  decoder.Feed(']', keys);
  // The string stays open and no key is added yet; the BEL below ends it and adds the second
  // kNoCharacter.
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "inside a string";
  decoder.Feed(0x07, keys);
  EXPECT_FALSE(decoder.Pending());
  for (unsigned char byte : std::string("\x1b[M@")) decoder.Feed(byte, keys);
  // '@' was the first of the report's three bytes, this key code counts as the second, and the 7F
  // fed next completes it.
  EXPECT_TRUE(decoder.TakeKeyCode(keys)) << "Delete in a mouse report, as Backspace";
  decoder.Feed(0x7f, keys);
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed(0xC3, keys);
  EXPECT_TRUE(decoder.Pending());
  // Half a character is no sequence to join, so the C3 is discarded and the key stands by itself.
  EXPECT_FALSE(decoder.TakeKeyCode(keys)) << "cuts the character short";
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(std::vector<int>(keys.begin(), keys.end()), (std::vector<int>{kNoCharacter, kNoCharacter}));
}

}  // namespace
}  // namespace quorvane
