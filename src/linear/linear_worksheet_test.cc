/*
 * Runs LinearWorksheet from the first menu key to the last page against a fake clock, keyboard,
 * console and printer. The keys are queued before the call, so a test must supply them in the
 * order the prompts read them. Afterwards the tests look at the printed bytes, the recorded
 * pauses, the bells and the screen cells. The clock decides the draws, which is why expected text
 * can be fixed.
 */
#include "linear/linear_worksheet.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <sstream>

#include "linear_job_checker.h"
#include "shell/fake_context.h"
#include "shell/worksheet_steps.h"

namespace quorvane {
namespace {

using testing_support::CheckLinearJob;
using testing_support::LinearJobSummary;

// One run with its own fakes. The time is set in the constructor because it must be in place
// before the worksheet draws anything.
struct LinearRun {
  FakeContext fake;

  explicit LinearRun(TimeOfDay time = {14, 5, 9, 27}) {
    fake.clock.Set(time);
  }
  // Runs a whole worksheet; the last key ends any pause that waits for one.
  void Run(int kind, int level, const std::string& count_entries) {
    fake.keyboard.Type(std::to_string(kind) + std::to_string(level));
    Finish(count_entries);
  }
  // Called directly by tests that type the kind and level keys themselves. Enter ends the count,
  // the space answers the printer prompt and q is there for a pause of 0.
  void Finish(const std::string& count_entries) {
    fake.keyboard.Type(count_entries + "\r q");
    LinearWorksheet(fake.context);
  }
  // With nothing printed, at(0) throws and the test fails instead of reading past the end.
  const std::string& job() const { return fake.printer.jobs().at(0).bytes; }
};


TEST(LinearWorksheet, PrintsJobsThatMatchTheirReviewedGoldenFiles) {
  struct Case {
    int kind, level, count;
  };
  // The counts sit on and just past the page sizes: 16 fills a worksheet page and 18 starts a
  // second, 32 fills a key page and 34 starts a second.
  const Case cases[] = {{1, 1, 2}, {2, 2, 16}, {3, 3, 18}, {4, 4, 32}, {1, 5, 34}, {3, 5, 100}, {4, 2, 100}};
  for (const Case& c : cases) {
    const std::string name = "linear-kind" + std::to_string(c.kind) + "-level" + std::to_string(c.level) + "-" +
                             std::to_string(c.count) + ".prn";
    SCOPED_TRACE(name);
    LinearRun run;
    run.Run(c.kind, c.level, std::to_string(c.count));
    ASSERT_EQ(run.fake.printer.jobs().size(), 1u);
    EXPECT_TRUE(run.fake.printer.jobs()[0].ended);
    testing_support::ExpectSameAsGolden(run.job(), name);

    LinearJobSummary summary;
    EXPECT_EQ(CheckLinearJob(run.job(), &summary), std::vector<std::string>{});
    EXPECT_EQ(summary.count, c.count);
    EXPECT_EQ(summary.level, c.level);
    EXPECT_EQ(summary.kind, c.kind);
    EXPECT_EQ(summary.sheet_number, run.fake.printer.jobs()[0].sheet_number);
  }
}

TEST(LinearWorksheet, EveryKindLevelAndCountPrintsASoundJob) {
  int runs = 0;
  for (int kind = 1; kind <= 4; ++kind) {
    for (int level = 1; level <= 5; ++level) {
      for (int count : {2, 4, 16, 30, 32, 34, 64, 96, 100}) {
        // The arithmetic varies the clock from run to run yet keeps each field in range: hours 8
        // to 12, minutes 11 to 44, seconds below 60, hundredths below 100.
        LinearRun run({level + 7, kind * 11, count % 60, (runs * 37) % 100});
        run.Run(kind, level, std::to_string(count));
        LinearJobSummary summary;
        const std::vector<std::string> faults = CheckLinearJob(run.job(), &summary);
        ASSERT_EQ(faults, std::vector<std::string>{}) << "kind " << kind << " level " << level << " count " << count;
        ASSERT_EQ(summary.count, count);
        // Both divisions round up: 34 problems need 49 / 16 = 3 worksheet pages and 65 / 32 = 2
        // key pages.
        ASSERT_EQ(summary.worksheet_pages, (count + 15) / 16);
        ASSERT_EQ(summary.key_pages, (count + 31) / 32);
        ++runs;
      }
    }
  }
}

TEST(LinearWorksheet, TheSameClockGivesTheSameWorksheetAndAnotherClockAnother) {
  LinearRun first, second, later({14, 5, 9, 28});
  first.Run(2, 3, "20");
  second.Run(2, 3, "20");
  later.Run(2, 3, "20");
  EXPECT_EQ(first.job(), second.job());
  EXPECT_NE(first.job(), later.job());
}

TEST(LinearWorksheet, PausesGrowWithTheCountAndZeroWaitsForAKey) {
  struct Case {
    int count, after_worksheet, after_key;
  };
  // As a float, 0.35 is slightly too small, so 20 problems come to just under 7 seconds and count
  // as 6, and 100 count as 34. The float 0.2 is slightly too large, so those counts give a full 4
  // and 20.
  for (const Case& c : {Case{2, 0, 0}, Case{4, 1, 0}, Case{10, 3, 2}, Case{20, 6, 4}, Case{100, 34, 20}}) {
    LinearRun run;
    run.Run(1, 1, std::to_string(c.count));
    std::vector<int> seconds;
    for (const auto& pause : run.fake.keyboard.pauses()) seconds.push_back(pause.seconds);
    EXPECT_EQ(seconds, (std::vector<int>{1, c.after_worksheet, c.after_key})) << c.count;
  }
}

TEST(LinearWorksheet, EndsWithoutPrintingOnMenuZeroOrEsc) {
  {
    LinearRun run;
    // Neither x nor 9 is a choice, so both are read and passed over before 5 leaves.
    run.fake.keyboard.Type("x95");
    LinearWorksheet(run.fake.context);
    EXPECT_TRUE(run.fake.printer.jobs().empty());
    EXPECT_EQ(run.fake.keyboard.pauses().size(), 1u);
    EXPECT_EQ(run.fake.console.Text(6, 15, 29), "\xBA 5. Menu     \xBA");
    EXPECT_EQ(run.fake.console.CellAt(6, 16).background, 0) << "marked in white on black";
    EXPECT_EQ(run.fake.keyboard.keys_left(), 0u);
  }
  {
    LinearRun run;
    run.fake.keyboard.Type("120\r");
    LinearWorksheet(run.fake.context);
    EXPECT_TRUE(run.fake.printer.jobs().empty());
    EXPECT_EQ(run.fake.console.Text(13, 12, 33), std::string(22, ' ')) << "no progress panel";
  }
  {
    LinearRun run;
    // Kind 1, level 2 and 20 problems; a, b and Enter do not start the printing, and Esc then
    // gives it up after the problems are drawn.
    run.fake.keyboard.Type("1220\rab\r");
    run.fake.keyboard.Press(kEscKey);
    LinearWorksheet(run.fake.context);
    EXPECT_TRUE(run.fake.printer.jobs().empty());
    EXPECT_EQ(run.fake.console.Text(13, 12, 37), "Generating exercise #  20 ");
    EXPECT_EQ(run.fake.console.Text(19, 28, 51), "Press SPACE BAR to print");
    EXPECT_EQ(run.fake.display.bells(), 1) << "the beep before the printer prompt";
  }
}

TEST(LinearWorksheet, RefusedCountsClearTheFieldAndAskAgain) {
  LinearRun run;
  // The first six entries are refused, among them 7, an odd count that would leave a pair
  // incomplete. 0.3 is refused too and not taken as the 0 that exits, or no job would be printed.
  run.Run(1, 1, "-1\r101\r7\r3.4\r0.3\rabc\r4.4");
  EXPECT_EQ(run.fake.printer.jobs().size(), 1u);
  LinearJobSummary summary;
  EXPECT_EQ(CheckLinearJob(run.job(), &summary), std::vector<std::string>{});
  EXPECT_EQ(summary.count, 4) << "4.4 is taken as 4";
  EXPECT_EQ(run.fake.console.Text(7, 71, 80), " 4.4      ");
  EXPECT_EQ(run.fake.console.Text(8, 66, 80), std::string(15, ' ')) << "Redo from start is gone";
}

TEST(LinearWorksheet, AWrongLevelKeyBeepsAndClearsTheField) {
  LinearRun run;
  // 4 picks the kind; 0, 9 and x are the wrong level keys before 2 is accepted.
  run.fake.keyboard.Type("409x");
  run.fake.keyboard.Press(kNoCharacter);
  run.fake.keyboard.Type("2");
  run.Finish("2");
  EXPECT_EQ(run.fake.display.bells(), 3 + 1) << "three wrong keys (a key that types nothing rings none) and the printer prompt";
  LinearJobSummary summary;
  EXPECT_EQ(CheckLinearJob(run.job(), &summary), std::vector<std::string>{});
  EXPECT_EQ(summary.level, 2);
  EXPECT_EQ(summary.kind, 4);
}

TEST(LinearWorksheet, DrawsItsScreensInTheirPlacesAndColours) {
  LinearRun run;
  run.Run(1, 3, "100");
  Console& console = run.fake.console;
  EXPECT_EQ(console.Text(1, 1, 80), std::string("      1. Whole Roots") + std::string(60, ' '));
  EXPECT_EQ(console.CellAt(1, 80), (Cell{' ', 14, 4}));
  EXPECT_EQ(console.Text(3, 2, 36), "Level of difficulty: (1 - 5)     3 ");
  EXPECT_EQ(console.CellAt(3, 35), (Cell{'3', 14, 4}));
  EXPECT_EQ(console.Text(4, 2, 77), std::string(76, '\xDC'));
  EXPECT_EQ(console.Text(16, 2, 77), std::string(76, '\xDC'));
  EXPECT_EQ(console.Text(7, 52, 75), "How many problems?  100 ");
  EXPECT_EQ(console.Text(10, 59, 69), "16 per page");
  EXPECT_EQ(console.Text(11, 60, 68), "0 TO EXIT");
  // The problem number has two places, columns 35 and 36. 100 outgrows them, so a % goes in front
  // and the digits start one column later.
  EXPECT_EQ(console.Text(13, 12, 38), "Generating exercise #  %100");
  EXPECT_EQ(console.CellAt(13, 35), (Cell{'%', 14, 4}));
  EXPECT_EQ(console.CellAt(13, 50), (Cell{' ', 0, 0}));
  EXPECT_EQ(console.Text(15, 11, 50), std::string(40, '\xDF'));
  EXPECT_EQ(console.CellAt(15, 11), (Cell{0xDF, 0, 1}));
  EXPECT_EQ(console.Text(23, 1, 79), kReturningToMainMenu);
  EXPECT_EQ(console.CellAt(23, 27), (Cell{'R', 14, 4}));
  EXPECT_FALSE(console.cursor_shown());
}

// The sample for a clock of 08:30:00.00 at level 3: the draws are checked by the root shown.
TEST(LinearWorksheet, ShowsTheSampleAndItsRootInTheGreyWindow) {
  struct Case {
    int kind;
    std::vector<std::pair<int, std::string>> rows;  // row, text of columns 10 to 49
  };
  // The roots follow from the equations: (25 - 6) / 19 = 1, (27 + 9) / -3 = -12, and (23 - 24) /
  // -29 = 1/29, shown as 0.0345 for the decimal kind.
  const Case cases[] = {
      {1, {{8, "              19x + 6 =  25             "}, {10, "                  x = 1                 "}}},
      {2, {{8, "             -3x - 9 =  27              "}, {10, "                  x = -12               "}}},
      // A two-digit A: the second piece overwrites the last blank of the first.
      {3, {{7, "        -29x +24 =  23                  "}, {10, "             x = 1/29                   "}}},
      {4, {{7, "        -29x +24 =  23                  "}, {9, "                x =     0.0345          "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    LinearRun run({8, 30, 0, 0});
    // A count of 0 leaves before generating, with the sample still on the screen.
    run.Run(c.kind, 3, "0");
    const Console& console = run.fake.console;
    for (const auto& [row, text] : c.rows) EXPECT_EQ(console.Text(row, 10, 49), text) << "row " << row;
    for (int row = 6; row <= 12; ++row) {
      for (int column = 10; column <= 49; ++column) {
        ASSERT_EQ(console.CellAt(row, column).background, 7) << row << "," << column;
        ASSERT_EQ(console.CellAt(row, column).foreground, 0) << row << "," << column;
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
