/*
 * Plays whole worksheet dialogues on the fakes, with scripted keys and a fixed clock, and examines
 * what reaches the printer, the screen and the list of pauses. Two tests hand the printed bytes to
 * a checker that reads count, level, kind and page numbers back out of them; one of these also
 * compares the bytes with golden files. The others stop the script at a chosen question, or leave
 * by the menu item, a zero count or Esc.
 */
#include "quadratic/quadratic_worksheet.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <sstream>

#include "quadratic_job_checker.h"
#include "shell/fake_context.h"
#include "shell/worksheet_steps.h"

namespace quorvane {
namespace {

using testing_support::CheckQuadraticJob;
using testing_support::QuadraticJobSummary;

struct QuadraticRun {
  FakeContext fake;

  // The fixed default time keeps the draws repeatable, which a comparison with golden files needs.
  explicit QuadraticRun(TimeOfDay time = {10, 45, 3, 61}) {
    fake.clock.Set(time);
  }
  void Run(int kind, int level, const std::string& count_entries) {
    // Kind 1, level 1 and count 2 give "112\r q": two single-key choices, the count ended by
    // Enter, the space that starts printing, and one last key.
    fake.keyboard.Type(std::to_string(kind) + std::to_string(level) + count_entries + "\r q");
    QuadraticWorksheet(fake.context);
  }
  const std::string& job() const { return fake.printer.jobs().at(0).bytes; }
};


TEST(QuadraticWorksheet, PrintsJobsThatMatchTheirReviewedGoldenFiles) {
  struct Case {
    int kind, level, count;
  };
  // The counts sit on page edges: 12 fills a worksheet page and 14 starts a second, 24 fills a key
  // page and 26 starts a second.
  const Case cases[] = {{1, 1, 2}, {2, 2, 12}, {3, 3, 14}, {4, 4, 24}, {3, 5, 26}, {2, 5, 100}};
  for (const Case& c : cases) {
    const std::string name = "quadratic-kind" + std::to_string(c.kind) + "-level" + std::to_string(c.level) + "-" +
                             std::to_string(c.count) + ".prn";
    SCOPED_TRACE(name);
    QuadraticRun run;
    run.Run(c.kind, c.level, std::to_string(c.count));
    // ASSERT stops the test here when no job was printed, before the lines below index the first
    // one.
    ASSERT_EQ(run.fake.printer.jobs().size(), 1u);
    EXPECT_TRUE(run.fake.printer.jobs()[0].ended);
    testing_support::ExpectSameAsGolden(run.job(), name);

    QuadraticJobSummary summary;
    // The checker returns its complaints as a list, so an empty list means that the job passed.
    EXPECT_EQ(CheckQuadraticJob(run.job(), &summary), std::vector<std::string>{});
    EXPECT_EQ(summary.count, c.count);
    EXPECT_EQ(summary.level, c.level);
    EXPECT_EQ(summary.kind, c.kind);
    EXPECT_EQ(summary.sheet_number, run.fake.printer.jobs()[0].sheet_number);
  }
}

TEST(QuadraticWorksheet, EveryKindLevelAndCountPrintsASoundJob) {
  int runs = 0;
  for (int kind = 1; kind <= 4; ++kind) {
    for (int level = 1; level <= 5; ++level) {
      for (int count : {2, 12, 14, 24, 26, 48, 100}) {
        // Each of the 140 runs gets its own mix of clock values. The remainders keep the third
        // value below 60 and the last below 100: a count of 100 gives 40.
        QuadraticRun run({level + 3, kind * 7, count % 60, (runs * 53) % 100});
        run.Run(kind, level, std::to_string(count));
        QuadraticJobSummary summary;
        ASSERT_EQ(CheckQuadraticJob(run.job(), &summary), std::vector<std::string>{})
            << "kind " << kind << " level " << level << " count " << count;
        ASSERT_EQ(summary.count, count);
        // Adding one less than the page size rounds the division up: 14 problems give 25 / 12 = 2
        // worksheet pages and 37 / 24 = 1 key page.
        ASSERT_EQ(summary.worksheet_pages, (count + 11) / 12);
        ASSERT_EQ(summary.key_pages, (count + 23) / 24);
        ++runs;
      }
    }
  }
}

TEST(QuadraticWorksheet, ShowsTheSampleInTheGreyWindowByKind) {
  struct Case {
    int kind;
    int bar_row_length;
    unsigned char bar;
    std::vector<std::pair<int, std::string>> rows;  // row, columns 10 to 49
  };
  const Case cases[] = {
      {1, 76, 0xDC, {{7, "        x\xFD - 33x + 270 = 0              "}, {10, "          x = 15  or  18                "}}},
      {2, 76, 0xDC, {{7, "        x\xFD + 25x + 150 = 0              "}, {10, "          x =-15  or -10                "}}},
      {3, 50, 0xDF, {{7, "        3x\xFD - 27x - 270 = 0             "}, {10, "       x =  15  or  -6                  "}}},
      {4, 76, 0xDC, {{7, "        x\xFD + 30x + 325 = 0              "}, {10, "     x = (-15 - 10i)  or (-15 + 10i)    "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    QuadraticRun run;
    run.fake.keyboard.Type(std::to_string(c.kind) + "2");
    // The script ends after kind and level, so the question for the count throws and the screen
    // stays as it was at that moment, with the sample showing.
    EXPECT_THROW(QuadraticWorksheet(run.fake.context), KeyScriptExhausted);
    const Console& console = run.fake.console;
    for (const auto& [row, text] : c.rows) EXPECT_EQ(console.Text(row, 10, 49), text) << "row " << row;
    // The bar starts at column 2, so its last column is one more than its length.
    EXPECT_EQ(console.Text(4, 2, 1 + c.bar_row_length), std::string(c.bar_row_length, static_cast<char>(c.bar)));
    EXPECT_EQ(console.Text(10, 59, 69), "12 per page");
    for (int row = 6; row <= 12; ++row) {
      for (int column = 10; column <= 49; ++column) ASSERT_EQ(console.CellAt(row, column).background, 7);
    }
  }
}

TEST(QuadraticWorksheet, PausesAndEarlyExitsFollowTheCount) {
  // The seconds are cut, not rounded: 2 problems give 0.7 and so 0. For 100 the result is 34 and
  // not 35, because 0.35f lies slightly below 0.35. The first pause of 1 second does not depend on
  // the count.
  for (auto [count, after_worksheet, after_key] : {std::tuple{2, 0, 0}, {12, 4, 2}, {100, 34, 20}}) {
    QuadraticRun run;
    run.Run(1, 1, std::to_string(count));
    std::vector<int> seconds;
    for (const auto& pause : run.fake.keyboard.pauses()) seconds.push_back(pause.seconds);
    EXPECT_EQ(seconds, (std::vector<int>{1, after_worksheet, after_key})) << count;
    EXPECT_EQ(run.fake.console.Text(23, 1, 79), kReturningToMainMenu);
  }
  QuadraticRun menu, zero, escape;
  // Item 5 follows the four root kinds and goes back to the main menu.
  menu.fake.keyboard.Type("5");
  QuadraticWorksheet(menu.fake.context);
  // Kind 3 and level 1, then -2, 3 and 101, which are not taken as counts, and at last 0, which
  // leaves.
  zero.fake.keyboard.Type("31-2\r3\r101\r0\r");
  QuadraticWorksheet(zero.fake.context);
  escape.fake.keyboard.Type("4212\r");
  // Esc comes at the printer question, after all 12 problems are drawn, so the progress text is
  // still on the screen but no job exists.
  escape.fake.keyboard.Press(kEscKey);
  QuadraticWorksheet(escape.fake.context);
  // The loop takes pointers because the context in a copied run would still refer to the fakes of
  // the first.
  for (QuadraticRun* run : {&menu, &zero, &escape}) EXPECT_TRUE(run->fake.printer.jobs().empty());
  EXPECT_EQ(escape.fake.console.Text(13, 12, 37), "Generating exercise #  12 ");
  EXPECT_EQ(escape.fake.console.Text(23, 13, 65), std::string(52, '\xDF') + " ");
}

}  // namespace
}  // namespace quorvane
