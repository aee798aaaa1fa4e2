/*
 * Tests the making of a class set against two other sources of truth: the interactive program and
 * the job checkers. MakeVersions collects what MakeClassSet hands to its callback, while
 * InteractiveJob plays the same choices through a worksheet on a fake clock, keyboard and printer,
 * so the two byte strings can be compared. What ties them is the reading a version carries, from
 * which its job can be made again. The other tests walk readings forward with NextHundredth to see
 * which are skipped, and pass the jobs of large sets to the checkers.
 */
#include "class/class_set.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "linear/linear_worksheet.h"
#include "linear_job_checker.h"
#include "quadratic/quadratic_worksheet.h"
#include "quadratic_job_checker.h"
#include "shell/fake_context.h"
#include "systems/systems_worksheet.h"
#include "systems_job_checker.h"

namespace quorvane {
namespace {

using testing_support::CheckLinearJob;
using testing_support::CheckQuadraticJob;
using testing_support::CheckSystemsJob;

// Stands in the unnamed namespace, where the lookup done inside gtest's templates does not reach,
// so the tests write EXPECT_TRUE(a == b) for readings and not EXPECT_EQ.
bool operator==(const TimeOfDay& a, const TimeOfDay& b) {
  return a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds && a.hundredths == b.hundredths;
}

std::vector<ClassVersion> MakeVersions(const ClassSetChoices& choices) {
  std::vector<ClassVersion> versions;
  MakeClassSet(choices, [&versions](const ClassVersion& version) { versions.push_back(version); });
  return versions;
}

// The first job of the interactive program, just started, whose clock reads `reading`.
std::string InteractiveJob(const ClassSetChoices& choices, TimeOfDay reading) {
  FakeContext fake;
  fake.clock.Set(reading);
  // The keys follow the order of the program's questions: kind, level, places where there are
  // some, problems. Systems choices of 3, 3, 2 and 14 problems type "33214", then return, a blank
  // and q.
  std::string keys = std::to_string(choices.kind) + std::to_string(choices.level);
  if (choices.places != 0) keys += std::to_string(choices.places);
  fake.keyboard.Type(keys + std::to_string(choices.problems) + "\r q");
  switch (choices.worksheet) {
    case WorksheetName::kLinear:
      LinearWorksheet(fake.context);
      break;
    case WorksheetName::kQuadratic:
      QuadraticWorksheet(fake.context);
      break;
    case WorksheetName::kSystems:
      SystemsWorksheet(fake.context);
      break;
  }
  // A count other than 1 is reported here and the run goes on; with no job printed, at(0) then
  // throws.
  EXPECT_EQ(fake.printer.jobs().size(), 1u);
  return fake.printer.jobs().at(0).bytes;
}

TEST(NextHundredth, CountsUpAndWrapsAtMidnight) {
  struct Case {
    TimeOfDay from, to;
  };
  // The rows carry one field further at a time: a hundredth alone, then into seconds, minutes and
  // hours, and last round midnight to zero.
  const Case cases[] = {{{9, 15, 0, 0}, {9, 15, 0, 1}},      {{9, 15, 0, 99}, {9, 15, 1, 0}},
                        {{9, 15, 59, 99}, {9, 16, 0, 0}},    {{9, 59, 59, 99}, {10, 0, 0, 0}},
                        {{23, 59, 59, 99}, {0, 0, 0, 0}}};
  for (const Case& c : cases) EXPECT_TRUE(NextHundredth(c.from) == c.to) << c.from.hours << ":" << c.from.minutes;
}

TEST(MakeClassSet, EachVersionIsTheInteractiveJobOfItsReadingWithASheetNumberOfItsOwn) {
  // The numbers are kind, level, places, problems and versions, then the seed. Places is 0 for the
  // two worksheets that are not asked for it.
  const ClassSetChoices cases[] = {
      {WorksheetName::kLinear, 3, 4, 0, 18, 3, {9, 15, 0, 0}},
      {WorksheetName::kQuadratic, 4, 2, 0, 26, 3, {23, 59, 59, 98}},
      {WorksheetName::kSystems, 3, 3, 2, 14, 3, {12, 0, 30, 50}},
  };
  for (const ClassSetChoices& choices : cases) {
    SCOPED_TRACE(static_cast<int>(choices.worksheet));
    const std::vector<ClassVersion> versions = MakeVersions(choices);
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_TRUE(versions[0].reading == choices.seed);
    std::set<std::string> sheet_numbers;
    for (const ClassVersion& version : versions) {
      EXPECT_EQ(version.job, InteractiveJob(choices, version.reading));
      EXPECT_EQ(version.worksheet().substr(version.worksheet().size() - 3), "\f\r\n");
      EXPECT_NE(version.job.find("SHEET # " + version.sheet_number), std::string::npos);
      sheet_numbers.insert(version.sheet_number);
    }
    EXPECT_EQ(sheet_numbers.size(), 3u);
    // A set begun at 23:59:59.98 runs on past midnight.
    if (choices.seed.hours == 23) {
      // Three versions need three readings, and just .98 and .99 are left before midnight, so the
      // third falls in hour 0 even if none is skipped.
      EXPECT_EQ(versions[2].reading.hours, 0);
    }
  }
}

// The most versions take every sheet number from 1 to 999 once.
TEST(MakeClassSet, SkipsExactlyTheReadingsWhoseSheetNumberIsTaken) {
  ClassSetChoices choices{WorksheetName::kQuadratic, 3, 1, 0, 2, 999, {8, 0, 0, 0}};
  const std::vector<ClassVersion> versions = MakeVersions(choices);
  ASSERT_EQ(versions.size(), 999u);
  std::set<std::string> taken;
  int skipped = 0;
  TimeOfDay reading = choices.seed;
  for (const ClassVersion& version : versions) {
    // Every reading before this version's makes, as a set of one, a number already taken.
    for (; !(reading == version.reading); reading = NextHundredth(reading), ++skipped) {
      // A set's first version has the seed as its reading, so a set of one shows the number that a
      // skipped reading would have printed.
      ClassSetChoices one = choices;
      one.versions = 1;
      one.seed = reading;
      ASSERT_EQ(taken.count(MakeVersions(one).at(0).sheet_number), 1u);
    }
    EXPECT_TRUE(taken.insert(version.sheet_number).second) << version.sheet_number;
    // Moves past the reading just used without counting it as skipped.
    reading = NextHundredth(reading);
  }
  // As numbers are used up, fewer readings give a free one, so more are passed over than the 999
  // taken.
  EXPECT_GT(skipped, 999);
}

TEST(MakeClassSet, EveryVersionOfALargeSetIsASoundJob) {
  struct Case {
    ClassSetChoices choices;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // The systems checker is the one that uses places.
    std::vector<std::string> (*check)(const std::string&, int places);
  };
  const Case cases[] = {
      {{WorksheetName::kLinear, 3, 5, 0, 18, 100, {7, 59, 0, 0}},
       [](const std::string& job, int) { return CheckLinearJob(job); }},
      {{WorksheetName::kQuadratic, 3, 5, 0, 14, 100, {13, 30, 0, 0}},
       [](const std::string& job, int) { return CheckQuadraticJob(job); }},
      {{WorksheetName::kSystems, 3, 3, 2, 14, 100, {23, 50, 0, 0}},
       [](const std::string& job, int places) { return CheckSystemsJob(job, nullptr, places); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choices.worksheet));
    std::set<std::string> sheet_numbers;
    int versions = 0;
    MakeClassSet(c.choices, [&](const ClassVersion& version) {
      ++versions;
      sheet_numbers.insert(version.sheet_number);
      const std::vector<std::string> faults = c.check(version.job, c.choices.places);
      // ASSERT_EQ leaves the lambda and not the test, so the set runs on and the counts below
      // still cover 100 versions.
      ASSERT_EQ(faults, std::vector<std::string>{}) << "sheet " << version.sheet_number;
    });
    EXPECT_EQ(versions, 100);
    EXPECT_EQ(sheet_numbers.size(), 100u);
  }
}

}  // namespace
}  // namespace quorvane
