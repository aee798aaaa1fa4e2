/*
 * Checks the code page 437 table against a list of known characters, then over its whole range for
 * repeats and for the way back from Unicode.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvane {
namespace {

TEST(Cp437, DrawsTheCharactersTheScreensUse) {
  struct Case { int byte; char32_t unicode; };
  const Case cases[] = {
      {32, U' '},      {65, U'A'},      {186, U'\u2551'}, {179, U'\u2502'}, {196, U'\u2500'},
      {218, U'\u250C'}, {191, U'\u2510'}, {192, U'\u2514'}, {217, U'\u2518'}, {214, U'\u2553'},
      {183, U'\u2556'}, {200, U'\u255A'}, {205, U'\u2550'}, {188, U'\u255D'}, {220, U'\u2584'},
      {223, U'\u2580'}, {253, U'\u00B2'}, {0, U' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.byte)), c.unicode) << "byte " << c.byte;
  }
}

TEST(Cp437, EveryByteAboveBlankHasItsOwnPrintableCharacterAndMapsBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 draws a blank just as 32 does and would count as a repeat.
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t unicode = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(unicode, U' ') << "byte " << byte;
    EXPECT_TRUE(seen.insert(unicode).second) << "byte " << byte << " repeats a character";
    // Control bytes and 127 must still draw distinct characters, but their way back is not
    // checked.
    if (byte >= 32 && byte != 127) {
      EXPECT_EQ(UnicodeToCp437(unicode), byte);
    }
  }
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), std::nullopt);
}

}  // namespace
}  // namespace quorvane
