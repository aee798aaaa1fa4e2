/*
 * Checks how large-print pages are set from the runs that the sheet reader gives. Runs for one or
 * two printed pages are built by hand and fed to a LargePrintLayout page by page, and the pages it
 * hands to a callback are collected for inspection. One test follows a worksheet through line
 * breaking, margins and working space. The other puts an answer key after the worksheet to check
 * where a part starts and what its second page repeats.
 */
#include "pages/large_print.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace quorvane {
namespace {

std::u32string Label(int problem) {
  const std::string text = std::to_string(problem) + ".";
  return {text.begin(), text.end()};
}

// A worksheet's first page as the sheet reader reads it: two rows of two problems, with
// seven blank rows under each row.
std::vector<ReadRun> WorksheetPage() {
  // The runs stand in reading order, not row order: the title of row 5 comes before the date line
  // of row 2.
  std::vector<ReadRun> runs = {{5, 0, U"QUADRATIC EQUATIONS - FRACTIONAL ROOTS", Reading::kTitle},
                               {2, 0, U"DATE ___/___/___  PERIOD ____  UNIT_____________  NAME ___________", Reading::kLine},
                               {6, 0, U"SHEET #  932 - LEVEL: 3", Reading::kLine},
                               {7, 0, U"==========", Reading::kDecoration}};
  int problem = 1;
  // Problems 1 and 2 share row 10, and 3 and 4 share row 18, which leaves rows 11 to 17 blank.
  for (int row : {10, 18}) {
    for (int column : {0, 39}) {
      runs.push_back({row, column, Label(problem), Reading::kLabel, problem});
      runs.push_back({row, column + 6, U"10x² - 137x + 399 = 0", Reading::kFormula, problem});
      ++problem;
    }
  }
  return runs;
}

std::vector<SetPage> Laid(const std::vector<std::vector<ReadRun>>& printed_pages, PaperSize paper = kA4) {
  std::vector<SetPage> pages;
  // The callback refers to `pages`, which is declared first so that it outlives the layout.
  LargePrintLayout layout(paper, kDejaVuSansMono, [&](const SetPage& page) { pages.push_back(page); });
  for (const auto& runs : printed_pages) layout.Add(runs);
  layout.Finish();
  return pages;
}

TEST(LargePrintLayout, SetsOneProblemALineWithItsWorkingSpaceGrownWithTheType) {
  const std::vector<SetPage> pages = Laid({WorksheetPage()});
  ASSERT_FALSE(pages.empty());
  const SetPage& first = pages[0];
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first[0].run.text, U"Page 1");
  EXPECT_EQ(first[0].run.reading, Reading::kPageHeading);
  EXPECT_EQ(first[1].run.reading, Reading::kTitle);
  // The name line breaks at a blank to fit; its rest goes on as the same line's.
  bool continued = false;
  std::vector<double> label_baselines;
  for (const SetPage& page : pages) {
    for (const SetRun& set : page) {
      // The type is 18 points, so a run's right end is its start plus 18 advances' worth of ems
      // for each character.
      const double end = set.x + static_cast<double>(set.run.text.size()) * kDejaVuSansMono.advance * 18;
      EXPECT_LE(end, kA4.width_points - LargePrintLayout::kMarginPoints + 1e-6) << Utf8(set.run.text);
      EXPECT_NE(set.run.reading, Reading::kDecoration);
      continued |= set.run.continued && set.run.reading == Reading::kLine;
      // Labels are compared within the first page, since a distance between baselines means
      // nothing across two pages.
      if (set.run.reading == Reading::kLabel && &page == &pages[0]) label_baselines.push_back(set.baseline);
    }
  }
  EXPECT_TRUE(continued);
  // Each problem on its own line, seven blank rows of 22.5 points under each.
  ASSERT_GE(label_baselines.size(), 2u);
  // From one label to the next is the problem's own line and its seven blank rows: 8 * 22.5 = 180
  // points.
  for (std::size_t at = 1; at < label_baselines.size(); ++at) {
    EXPECT_DOUBLE_EQ(label_baselines[at] - label_baselines[at - 1], 8 * 22.5);
  }
}

TEST(LargePrintLayout, BeginsEachPartOnAnOddPageAndRepeatsItsHeadingOnTheOthers) {
  std::vector<ReadRun> key = {{5, 25, U"ANSWER KEY - FRACTIONAL ROOTS", Reading::kTitle},
                              {7, 0, U"SHEET #  932", Reading::kLine}};
  // Forty answers, one to a row, are enough to run on to a second large page.
  for (int problem = 1; problem <= 40; ++problem) {
    key.push_back({10 + problem, 0, Label(problem), Reading::kLabel, problem});
    key.push_back({10 + problem, 9, U"x =  19/2", Reading::kFormula, problem});
  }
  const std::vector<SetPage> pages = Laid({WorksheetPage(), key});
  // The worksheet's page; a blank one; the key over pages 3 and 4.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(pages[1].empty());
  // Index 0 holds the page's number, so a part's title is at index 1.
  EXPECT_EQ(pages[2][1].run.text, U"ANSWER KEY - FRACTIONAL ROOTS");
  EXPECT_EQ(pages[3][0].run.text, U"Page 4");
  EXPECT_EQ(pages[3][1].run.text, U"ANSWER KEY - FRACTIONAL ROOTS");
  // On the part's second page the title comes back as a page heading, no longer as kTitle.
  EXPECT_EQ(pages[3][1].run.reading, Reading::kPageHeading);
  EXPECT_EQ(pages[3][2].run.text, U"SHEET #  932");
  EXPECT_EQ(pages[3][2].run.reading, Reading::kPageHeading);
}

}  // namespace
}  // namespace quorvane
