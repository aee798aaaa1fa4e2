/*
 * Feeds short jobs, written as raw bytes, to the reader and compares the pages with the expected
 * text. Most tests read a whole job at once through ReadPrintedPages; two drive PrintedPageReader
 * directly to see when pages are handed on and how large they get. The last test gives pages
 * straight to JobTitle, with no reader involved.
 */
#include "pages/printed_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvane {
namespace {

std::vector<std::vector<std::u32string>> Pages(std::string_view job) { return ReadPrintedPages(job); }

TEST(ReadPrintedPages, FormFeedsEjectPagesAndTrailingTextNeedsAPrintableCharacter) {
  // The form feed comes on the third row, which is why the page ends in an empty line.
  EXPECT_EQ(Pages("a\r\nb\r\n\f\r\n"), (std::vector<std::vector<std::u32string>>{{U"a", U"b", U""}}));
  EXPECT_EQ(Pages("a\f\fb").size(), 3u) << "two form feeds in a row eject an empty page";
  // Either form of an empty page is accepted, no lines or one empty line.
  EXPECT_TRUE(Pages("\f\f")[1].empty() || Pages("\f\f")[1] == std::vector<std::u32string>{U""});
  // Blanks are stored in the page but do not count as printing, so Finish drops it.
  EXPECT_EQ(Pages("a\f\r\n   \r\n").size(), 1u) << "blanks after the last form feed make no page";
  EXPECT_EQ(Pages("a\f\r\n  z\r\n").size(), 2u);
  EXPECT_EQ(Pages("a\f\r\n  z\r\n")[1], (std::vector<std::u32string>{U"", U"  z", U""}));
  EXPECT_TRUE(Pages("").empty());
}

TEST(ReadPrintedPages, SymbolSetCommandsChooseHowHighBytesAreDrawn) {
  // Roman-8 is in force at the start; PC-8 is code page 437, where 253 is the superscript two.
  const auto pages = Pages("\xFD\xC8\r\n\x1B(10U\r\nx\xFD \xC4\r\n\x1B(8U\r\n\xFD\r\n");
  // The commands stand on rows 1 and 3, which stay empty, so the high bytes are on rows 0, 2 and
  // 4.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], U"\u00BB\u00E0");
  EXPECT_EQ(pages[0][1], U"");
  EXPECT_EQ(pages[0][2], U"x\u00B2 \u2500");
  EXPECT_EQ(pages[0][4], U"\u00BB");
}

TEST(ReadPrintedPages, OtherEscapeSequencesAndControlBytesAreNeverDrawn) {
  // The literals are split where a letter that is also a hex digit follows, or "\x1B" and "E"
  // would be read as one number.
  const auto pages = Pages("a\x1B&l1Ob\x1B" "Ec\x1B*p100x200Yd\x07\x01" "e\x85" "f\r\n");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], U"abcdef");
}

TEST(ReadPrintedPages, CarriageReturnOverprintsAndLongLinesWrapAt80Columns) {
  // The X replaces the first character alone; b and c stay.
  EXPECT_EQ(Pages("abc\rX\r\n")[0][0], U"Xbc");
  const auto pages = Pages(std::string(85, 'w') + "\r\nnext\r\n");
  EXPECT_EQ(pages[0][0], std::u32string(80, U'w'));
  EXPECT_EQ(pages[0][1], U"wwwww");
  EXPECT_EQ(pages[0][2], U"next");
}

TEST(PrintedPageReader, PagesComeOneAtATimeWhateverPiecesTheJobArrivesIn) {
  const std::string job = "\x1B(10U\r\nA\xFD\x1B&l1OB\r\n\f\r\n\x1B(8U\xFD\x1B*p100x200Y.\r\n\f\f";
  // The job read in one go is the standard that the runs in pieces must match.
  const std::vector<PrintedPage> whole = ReadPrintedPages(job);
  ASSERT_EQ(whole.size(), 3u);
  EXPECT_EQ(whole[0][1], U"A\u00B2B");
  EXPECT_EQ(whole[1][1], U"\u00BB.");
  // Pieces of one to three bytes cut the escape sequences at different points, so the state has to
  // survive between calls.
  for (std::size_t piece = 1; piece <= 3; ++piece) {
    SCOPED_TRACE(piece);
    std::vector<PrintedPage> pages;
    PrintedPageReader reader([&](const PrintedPage& page) { pages.push_back(page); });
    const std::size_t first_form_feed = job.find('\f');
    for (std::size_t at = 0; at < job.size(); at += piece) {
      reader.Read(std::string_view(job).substr(at, piece));
      // While the bytes read so far stop short of the first form feed there must be no page, and
      // once it is read there must be one.
      EXPECT_EQ(pages.empty(), at + piece <= first_form_feed) << "a page is handed on as it is ejected";
    }
    reader.Finish();
    EXPECT_EQ(pages, whole);
  }
}

TEST(PrintedPageReader, ALineFeedPastTheFormsLastLineGoesOnOnTheNextPage) {
  std::string job;
  for (int line = 1; line <= 70; ++line) job += "line " + std::to_string(line) + "\r\n";
  const std::vector<PrintedPage> pages = ReadPrintedPages(job);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].size(), static_cast<std::size_t>(kFormLines));
  EXPECT_EQ(pages[0][65], U"line 66");
  EXPECT_EQ(pages[1][0], U"line 67");
  EXPECT_EQ(pages[1][3], U"line 70");

  // A line of a million characters wraps over pages that are each handed on and let go.
  std::size_t most_lines = 0, page_count = 0;
  PrintedPageReader reader([&](const PrintedPage& page) {
    most_lines = std::max(most_lines, page.size());
    ++page_count;
  });
  const std::string piece(80 * 1000, 'x');
  // 12 pieces of 80,000 characters make 12,000 lines of 80.
  for (int i = 0; i < 12; ++i) reader.Read(piece);
  reader.Finish();
  EXPECT_EQ(most_lines, static_cast<std::size_t>(kFormLines));
  // The division rounds up: 12,065 / 66 gives 182 pages, the last one handed on by Finish.
  EXPECT_EQ(page_count, (12000 + kFormLines - 1) / kFormLines);
}

TEST(JobTitle, NamesTheWorksheetAndItsSheetFromTheFirstPagesThatShowThem) {
  JobTitle title;
  EXPECT_EQ(title.Text(), "Quorvane print job");
  title.See({U"", U"QUADRATIC EQUATIONS - COMPLEX ROOTS   ", U"SHEET #  932"});
  // Both names are already known from the page before, so this one changes nothing.
  title.See({U"LINEAR EQUATIONS", U"SHEET # 1"});
  EXPECT_EQ(title.Text(), "QUADRATIC EQUATIONS - COMPLEX ROOTS, sheet 932");

  JobTitle solutions;
  // The title is centred, so its leading blanks must be trimmed before it is recognised.
  solutions.See({U"", U"        LINEAR EQUATIONS - DECIMAL ROOTS - SOLUTIONS", U"", U"SHEET #  824"});
  EXPECT_EQ(solutions.Text(), "LINEAR EQUATIONS - DECIMAL ROOTS - SOLUTIONS, sheet 824");
  JobTitle heading_only;
  heading_only.See({U"LINEAR EQUATIONS - DECIMAL ROOTS   SHEET # 824"});
  EXPECT_EQ(heading_only.Text(), "Quorvane print job") << "a continuation heading is not a title";
}

}  // namespace
}  // namespace quorvane
