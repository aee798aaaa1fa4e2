/*
 * Checks the quoting of outside text, settings and paths with inputs that hold line breaks, C0 and
 * C1 controls, DEL, and characters that straddle the length limit.
 */
#include "terminal/outside_text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(QuotedForMessage, KeepsTheLastLineThatHoldsAnythingCutShortAtACharactersStart) {
  EXPECT_EQ(QuotedForMessage("one\r\ntwo  \r\n \x07\r\n"), "two  ");
  EXPECT_EQ(QuotedForMessage("jam\x1B[2Jmed\xC2\x9B"), "jam[2Jmed");
  EXPECT_EQ(QuotedForMessage(std::string(300, 'a')), std::string(200, 'a') + "...");
  // The 200th byte is the first half of a two-byte character, so it is dropped and 199 letters
  // remain before the dots.
  EXPECT_EQ(QuotedForMessage(std::string(199, 'a') + "\u00e9\u00e9"), std::string(199, 'a') + "...");
}

TEST(QuotedSetting, LeavesAPlainSettingAsItIsAndShowsControlCharactersAsTheShellWouldReadThem) {
  struct Case {
    std::string setting;
    std::string shown;
  };
  // In the last row the opening $' counts towards the 200, which leaves room for 198 letters.
  const Case cases[] = {
      {"|cat >> piped.prn", "|cat >> piped.prn"},
      {"caf\u00e9 d'\u00e9t\u00e9.prn", "caf\u00e9 d'\u00e9t\u00e9.prn"},
      {"lpt1\x1B[2J.prn", "$'lpt1\\033[2J.prn'"},
      {"a\nb\tc\rd", "$'a\\nb\\tc\\rd'"},
      {"it's\\\x07", "$'it\\'s\\\\\\a'"},
      {"csi\xC2\x9B" "2J", "$'csi\\302\\2332J'"},
      {"del\x7F", "$'del\\177'"},
      {std::string(300, 'p') + "\x1B", "$'" + std::string(198, 'p') + "'..."},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedSetting(c.setting), c.shown) << c.setting;
  EXPECT_EQ(QuotedPath(std::string(300, 'p')), std::string(300, 'p'));
  EXPECT_EQ(QuotedPath("/tmp/\x1B]0;t\x07"), "$'/tmp/\\033]0;t\\a'");
}

}  // namespace
}  // namespace quorvane
