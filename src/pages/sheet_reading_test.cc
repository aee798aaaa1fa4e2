/*
 * Feeds printed pages, written as rows of text, to a SheetReader and compares the runs it returns,
 * flattened to strings, with the expected reading order. Each test passes several pages to one
 * reader, because what a page means depends on the pages before it: whether a part has begun,
 * which problems are open and how many steps they have. The order of the Read calls within a test
 * is therefore part of what is tested.
 */
#include "pages/sheet_reading.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace quorvane {
namespace {

// Each run as "kind problem.step text", the way the tests compare them.
std::vector<std::string> Described(const std::vector<ReadRun>& runs) {
  // Indexed by the value of Reading, so the names must keep the order of its enumerators.
  static constexpr const char* kKinds[] = {"rule", "heading", "title", "line", "label", "formula", "text"};
  std::vector<std::string> described;
  for (const ReadRun& run : runs) {
    std::string text = kKinds[static_cast<int>(run.reading)];
    // A run outside the problems has number 0 and shows none; the second line of working under
    // problem 1 reads "text 1.2 ...".
    if (run.problem != 0) text += " " + std::to_string(run.problem) + "." + std::to_string(run.step);
    // Row, column and the continued flag are left out, so a test that cares for them must look at
    // the run itself.
    described.push_back(text + " " + Utf8(run.text));
  }
  return described;
}

// The page prints the date line above the title and two problems side by side. The expected runs
// put the title first and give problem 1 both its equations before problem 2 begins.
TEST(SheetReader, ReadsAWorksheetTitleFirstAndItsTwoColumnsInTheProblemsOrder) {
  SheetReader reader;
  const PrintedPage first = {
      U"DATE ___/___/___  PERIOD ____  NAME ______",
      U"SYSTEMS OF EQUATIONS - DECIMAL ROOTS",
      U"SHEET #  756 - LEVEL: 2",
      U"==========================================",
      U" 1.      6x + 3y =    -1.32              2.    -8x + 6y =    -4.08",
      U"        -10x - 19y =   -11.80                  -19x + 8y =     1.06",
      U" 3.     -9x - 12y =     1.86",
      U"         4x + 4y =    -2.16",
  };
  // Spaces inside an equation are kept as printed; those around it are dropped.
  EXPECT_EQ(Described(reader.Read(first)),
            (std::vector<std::string>{"title SYSTEMS OF EQUATIONS - DECIMAL ROOTS",
                                      "line DATE ___/___/___  PERIOD ____  NAME ______", "line SHEET #  756 - LEVEL: 2",
                                      "rule ==========================================", "label 1.0 1.",
                                      "formula 1.0 6x + 3y =    -1.32", "formula 1.0 -10x - 19y =   -11.80", "label 2.0 2.",
                                      "formula 2.0 -8x + 6y =    -4.08", "formula 2.0 -19x + 8y =     1.06", "label 3.0 3.",
                                      "formula 3.0 -9x - 12y =     1.86", "formula 3.0 4x + 4y =    -2.16"}));
  // The next page of the part repeats its heading; the key begins a part of its own.
  EXPECT_EQ(Described(reader.Read({U"SYSTEMS OF EQUATIONS - DECIMAL ROOTS      SHEET #  756",
                                   U"DATE ___/___/___  PERIOD ____  NAME ______", U" 4.      x + y =    2"})),
            (std::vector<std::string>{"heading SYSTEMS OF EQUATIONS - DECIMAL ROOTS      SHEET #  756",
                                      "heading DATE ___/___/___  PERIOD ____  NAME ______", "label 4.0 4.",
                                      "formula 4.0 x + y =    2"}));
  // Numbering starts again at 1 in the key, and the title is recognized although it is indented.
  EXPECT_EQ(Described(reader.Read({U"        ANSWER KEY - DECIMAL ROOTS", U"SHEET #  756 - LEVEL: 2",
                                   U"          A = 22    B = 19", U" 1.       x = -.72                       2.    x = -.78 ",
                                   U"          y =  1                               y = -1.72 "})),
            (std::vector<std::string>{"title ANSWER KEY - DECIMAL ROOTS", "line SHEET #  756 - LEVEL: 2",
                                      "line A = 22    B = 19", "label 1.0 1.", "formula 1.0 x = -.72", "formula 1.0 y =  1",
                                      "label 2.0 2.", "formula 2.0 x = -.78", "formula 2.0 y = -1.72"}));
  // The key's next page repeats its heading too.
  EXPECT_EQ(Described(reader.Read({U"ANSWER KEY - DECIMAL ROOTS    SHEET #   756", U" 3.       x = 1"})),
            (std::vector<std::string>{"heading ANSWER KEY - DECIMAL ROOTS    SHEET #   756", "label 3.0 3.",
                                      "formula 3.0 x = 1"}));
}

// The problem's two equations stay at step 0 and the lines below count from 1. One printed line
// can give two runs of the same step: the words up to the colon, then the equation, both 1.1.
TEST(SheetReader, ReadsEachIndentedLineUnderAWorkedProblemAsAStepAlsoOverAPage) {
  SheetReader reader;
  EXPECT_EQ(Described(reader.Read({U"    SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS",
                                   U" 1.     -17x - 14y    = 66", U"         x - 63y    = -13",
                                   U"        Add the equations: -1085y = -155", U"        Whatever the working says"})),
            (std::vector<std::string>{"title SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS", "label 1.0 1.",
                                      "formula 1.0 -17x - 14y    = 66", "formula 1.0 x - 63y    = -13",
                                      "text 1.1 Add the equations:", "formula 1.1 -1085y = -155",
                                      "text 1.2 Whatever the working says"}));
  // The first row under the heading has no label, so it goes on with problem 1 from the page
  // before, as step 3.
  EXPECT_EQ(Described(reader.Read({U"SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS     SHEET #  659",
                                   U"        x = -4, y = 1/7", U" 2.      12x + 63y    = -72"})),
            (std::vector<std::string>{"heading SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS     SHEET #  659",
                                      "formula 1.3 x = -4, y = 1/7", "label 2.0 2.", "formula 2.0 12x + 63y    = -72"}));
}

// Without a title the rows are plain lines. "12.5" starts like the label "12." but is none, as a
// digit follows the point.
TEST(SheetReader, ReadsAJobThatIsNoWorksheetAsLinesAndFindsTheRunsWhereTheyArePrinted) {
  SheetReader reader;
  const std::vector<ReadRun> runs = reader.Read({U"", U"  Hello there", U"   ", U"12.5 is no label"});
  EXPECT_EQ(Described(runs), (std::vector<std::string>{"line Hello there", "line 12.5 is no label"}));
  // Blank rows give no run but still count, which puts the two runs in rows 1 and 3.
  EXPECT_EQ(runs[0].row, 1);
  EXPECT_EQ(runs[0].column, 2);
  EXPECT_EQ(runs[1].row, 3);
  // Nothing printed is lost: text before a row's first label goes on with the problem
  // above it, or is a line of its own.
  EXPECT_EQ(Described(reader.Read({U"Note     7.   x = 1", U"so on    8.   y = 2"})),
            (std::vector<std::string>{"line Note", "label 7.0 7.", "formula 7.0 x = 1", "text 7.0 so on", "label 8.0 8.",
                                      "formula 8.0 y = 2"}));
}

}  // namespace
}  // namespace quorvane
