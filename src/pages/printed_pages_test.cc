#include "pages/printed_pages.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

std::vector<std::vector<std::u32string>> Pages(std::string_view job) { return ReadPrintedPages(job); }

TEST(ReadPrintedPages, FormFeedsEjectPagesAndTrailingTextNeedsAPrintableCharacter) {
  EXPECT_EQ(Pages("a\r\nb\r\n\f\r\n"), (std::vector<std::vector<std::u32string>>{{U"a", U"b", U""}}));
  EXPECT_EQ(Pages("a\f\fb").size(), 3u) << "two form feeds in a row eject an empty page";
  EXPECT_TRUE(Pages("\f\f")[1].empty() || Pages("\f\f")[1] == std::vector<std::u32string>{U""});
  EXPECT_EQ(Pages("a\f\r\n   \r\n").size(), 1u) << "blanks after the last form feed make no page";
  EXPECT_EQ(Pages("a\f\r\n  z\r\n").size(), 2u);
  EXPECT_EQ(Pages("a\f\r\n  z\r\n")[1], (std::vector<std::u32string>{U"", U"  z", U""}));
  EXPECT_TRUE(Pages("").empty());
}

TEST(ReadPrintedPages, SymbolSetCommandsChooseHowHighBytesAreDrawn) {
  // Roman-8 is in force at the start; PC-8 is code page 437, where 253 is the superscript two.
  const auto pages = Pages("\xFD\xC8\r\n\x1B(10U\r\nx\xFD \xC4\r\n\x1B(8U\r\n\xFD\r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], U"\u00BB\u00E0");
  EXPECT_EQ(pages[0][1], U"");
  EXPECT_EQ(pages[0][2], U"x\u00B2 \u2500");
  EXPECT_EQ(pages[0][4], U"\u00BB");
}

TEST(ReadPrintedPages, OtherEscapeSequencesAndControlBytesAreNeverDrawn) {
  const auto pages = Pages("a\x1B&l1Ob\x1B" "Ec\x1B*p100x200Yd\x07\x01" "e\x85" "f\r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], U"abcdef");
}

TEST(ReadPrintedPages, CarriageReturnOverprintsAndLongLinesWrapAt80Columns) {
  EXPECT_EQ(Pages("abc\rX\r\n")[0][0], U"Xbc");
  const auto pages = Pages(std::string(85, 'w') + "\r\nnext\r\n");
  EXPECT_EQ(pages[0][0], std::u32string(80, U'w'));
  EXPECT_EQ(pages[0][1], U"wwwww");
  EXPECT_EQ(pages[0][2], U"next");
}

}  // namespace
}  // namespace quorvane
