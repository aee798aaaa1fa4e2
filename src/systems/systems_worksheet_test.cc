/*
 * Runs the whole worksheet dialogue against a fake keyboard, clock, console and printer.
 * SystemsRun types the answers and keeps the printed job, which the tests compare with golden
 * files or hand to a checker that reports problems as a list of strings. Other tests stop the
 * dialogue early to look at the screen, or read the recorded pauses and bells. The clock is set to
 * fixed times, so the random systems are the same on every run.
 */
#include "systems/systems_worksheet.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <sstream>

#include "shell/fake_context.h"
#include "shell/worksheet_steps.h"
#include "systems_job_checker.h"

namespace quorvane {
namespace {

using testing_support::CheckSystemsJob;
using testing_support::SystemsJobSummary;

// Holds one set of fakes for a run, so each case needs its own SystemsRun to start with an empty
// job list.
struct SystemsRun {
  FakeContext fake;

  explicit SystemsRun(TimeOfDay time = {13, 12, 44, 5}) {
    fake.clock.Set(time);
  }
  // `places` is typed only for decimal solutions.
  void Run(int kind, int level, int places, const std::string& count_entries) {
    // Kind, level and places are one key each, while the count is ended by Enter: kind 3, level 2,
    // 2 places and count 24 are typed as "322", "24", Enter, a blank and q.
    std::string keys = std::to_string(kind) + std::to_string(level);
    if (kind == 3) keys += std::to_string(places);
    fake.keyboard.Type(keys + count_entries + "\r q");
    SystemsWorksheet(fake.context);
  }
  const std::string& job() const { return fake.printer.jobs().at(0).bytes; }
};


TEST(SystemsWorksheet, PrintsJobsThatMatchTheirReviewedGoldenFiles) {
  struct Case {
    int kind, level, places, count;
  };
  // The counts include a single pair, a full worksheet page of 12, one pair beyond it, a full key
  // page of 24, one pair beyond that, and 100.
  const Case cases[] = {{1, 1, 0, 2}, {2, 2, 0, 12}, {3, 3, 1, 14}, {3, 2, 2, 24}, {1, 3, 0, 26}, {2, 3, 0, 100}};
  for (const Case& c : cases) {
    const std::string name = "systems-kind" + std::to_string(c.kind) + "-level" + std::to_string(c.level) +
                             (c.kind == 3 ? "-places" + std::to_string(c.places) : "") + "-" +
                             std::to_string(c.count) + ".prn";
    SCOPED_TRACE(name);
    SystemsRun run;
    run.Run(c.kind, c.level, c.places, std::to_string(c.count));
    ASSERT_EQ(run.fake.printer.jobs().size(), 1u);
    EXPECT_TRUE(run.fake.printer.jobs()[0].ended);
    testing_support::ExpectSameAsGolden(run.job(), name);

    SystemsJobSummary summary;
    EXPECT_EQ(CheckSystemsJob(run.job(), &summary, c.places), std::vector<std::string>{});
    EXPECT_EQ(summary.count, c.count);
    EXPECT_EQ(summary.level, c.level);
    EXPECT_EQ(summary.kind, c.kind);
    EXPECT_EQ(summary.sheet_number, run.fake.printer.jobs()[0].sheet_number);
  }
}

TEST(SystemsWorksheet, EveryKindLevelAndCountPrintsASoundJob) {
  int runs = 0;
  for (int kind = 1; kind <= 3; ++kind) {
    for (int level = 1; level <= 3; ++level) {
      for (int places : {1, 2}) {
        // Places matter only for decimals, so the other kinds run once per level and count instead
        // of twice.
        if (kind != 3 && places == 2) continue;
        for (int count : {2, 12, 14, 24, 26, 48, 100}) {
          // The time is built from the case and a running number, which varies the seed between
          // cases but keeps each one repeatable.
          SystemsRun run({level + 5, kind * 9 + places, count % 60, (runs * 29) % 100});
          run.Run(kind, level, places, std::to_string(count));
          SystemsJobSummary summary;
          ASSERT_EQ(CheckSystemsJob(run.job(), &summary, kind == 3 ? places : 0), std::vector<std::string>{})
              << "kind " << kind << " level " << level << " places " << places << " count " << count;
          ASSERT_EQ(summary.count, count);
          // Rounds up to whole pages of 12: count 14 gives 25 / 12 = 2. The key does the same with
          // 24, so 26 gives 49 / 24 = 2.
          ASSERT_EQ(summary.worksheet_pages, (count + 11) / 12);
          ASSERT_EQ(summary.key_pages, (count + 23) / 24);
          // A short sheet may by chance hold no value that needs all the decimals, so this is
          // expected only from 24 systems on.
          if (kind == 3 && count >= 24) {
            EXPECT_EQ(summary.most_decimals, places);
          }
          ++runs;
        }
      }
    }
  }
}

TEST(SystemsWorksheet, ShowsTheSampleSystemAndItsSolution) {
  struct Case {
    int kind, places;
    std::vector<std::pair<int, std::string>> rows;  // row, columns 10 to 49
  };
  const Case cases[] = {
      {1, 0,
       {{7, "        2x + 5y    = -43                "},
        {9, "        -2x - 12y    =  78              "},
        {11, "          x = -9    y = -5              "}}},
      // The fractional lines put their " = " in one column.
      {2, 0,
       {{7, "        -56x - 80y     = -40            "},
        {9, "        -7x + 30y      = -21            "},
        {11, "          x = 9/7   y = -2/5            "}}},
      {3, 2,
       {{7, "        -17x - 14y    =  17.43          "},
        {9, "        4x + 12y    = -11.24            "},
        {11, "          x = -.35    y = -.82          "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SystemsRun run;
    run.fake.keyboard.Type(std::to_string(c.kind) + "2" + (c.kind == 3 ? std::to_string(c.places) : ""));
    // The keys end before the count is typed, so the dialogue stops there with the preview still
    // on the screen.
    EXPECT_THROW(SystemsWorksheet(run.fake.context), KeyScriptExhausted);
    for (const auto& [row, text] : c.rows) EXPECT_EQ(run.fake.console.Text(row, 10, 49), text) << "row " << row;
    if (c.kind == 3) {
      EXPECT_EQ(run.fake.console.Text(3, 46, 74), "Decimal places: (1 - 2)    2 ");
    }
  }
}

TEST(SystemsWorksheet, PausesAfterTheWorksheetAndAfterClosingTheJob) {
  // The worksheet pause is 0.4 seconds a system, cut to whole seconds, so 12 gives 4.8 and then 4.
  // The key pause divides by 2.4f, which lies slightly above 2.4: 12 gives just under 5 and is
  // expected as 4, and 72 likewise gives 29 and not 30.
  for (auto [count, after_worksheet, after_key] : {std::tuple{2, 0, 0}, {12, 4, 4}, {72, 28, 29}, {100, 40, 41}}) {
    SystemsRun run;
    run.Run(1, 1, 0, std::to_string(count));
    std::vector<int> seconds;
    for (const auto& pause : run.fake.keyboard.pauses()) seconds.push_back(pause.seconds);
    EXPECT_EQ(seconds, (std::vector<int>{1, after_worksheet, after_key})) << count;
    EXPECT_EQ(run.fake.console.Text(23, 1, 79), kReturningToMainMenu);
  }
  SystemsRun menu, wrong_places;
  // These keys leave the menu without choosing a kind, so no job is printed and only the menu's
  // own pause is recorded.
  menu.fake.keyboard.Type("54");
  SystemsWorksheet(menu.fake.context);
  EXPECT_TRUE(menu.fake.printer.jobs().empty());
  EXPECT_EQ(menu.fake.keyboard.pauses().size(), 1u) << "the item marked for a second";
  // Kind 3 and level 1 are accepted; the 3 and the 0 that follow go to the places field, which
  // rings once for each and keeps waiting until the keys run out.
  wrong_places.fake.keyboard.Type("3130");
  EXPECT_THROW(SystemsWorksheet(wrong_places.fake.context), KeyScriptExhausted);
  EXPECT_EQ(wrong_places.fake.display.bells(), 2) << "3 and 0 are not 1 or 2 places";
}

}  // namespace
}  // namespace quorvane
