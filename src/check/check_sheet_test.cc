/*
 * Proves that a check code is enough to reproduce a printed job byte for byte. Jobs come from
 * three sources: class sets, a generator driven by hand as the interactive program drives it, and
 * the worksheet programs themselves run on fake devices. In each case the code is read back,
 * RebuildVersion draws the job again, and the bytes are compared. The remaining tests take the
 * rebuilt sheet further, to its problems, its working, the judging of its answers and its JSON.
 */
#include "check/check_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linear/linear_worksheet.h"
#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "platform/printer.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/fake_context.h"
#include "solutions/solutions.h"
#include "systems/systems_worksheet.h"

namespace quorvane {
namespace {

std::vector<ClassSetChoices> SetsOfEveryWorksheet() {
  return {{WorksheetName::kLinear, 4, 3, 0, 10, 6, {9, 15, 0, 0}},
          {WorksheetName::kQuadratic, 4, 2, 0, 8, 6, {23, 59, 59, 98}},
          {WorksheetName::kSystems, 3, 2, 2, 6, 6, {12, 0, 0, 0}}};
}

ClassVersion FirstVersion(const ClassSetChoices& set) {
  ClassVersion first;
  MakeClassSet(set, [&first](const ClassVersion& version) {
    // An empty job marks that nothing is kept yet; later versions are still drawn but ignored.
    if (first.job.empty()) first = version;
  });
  return first;
}

TEST(CheckSheet, EachVersionOfASetIsRebuiltFromItsCode) {
  for (const ClassSetChoices& set : SetsOfEveryWorksheet()) {
    MakeClassSet(set, [&set](const ClassVersion& version) {
      const std::optional<CheckChoices> read =
          ReadCheckCode(MakeCheckCode(CheckChoicesOf(set, version, CheckPolicy::kHints)));
      // A failed ASSERT returns only from this lambda, so the other versions of the set are still
      // checked. It also guards the dereference of read below.
      ASSERT_TRUE(read.has_value());
      const ClassVersion rebuilt = RebuildVersion(*read);
      EXPECT_EQ(rebuilt.sheet_number, version.sheet_number);
      EXPECT_EQ(rebuilt.job, version.job);
    });
  }
}

// The interactive program's jobs: the sample drawn at another reading, after another
// worksheet, leaves its generator a byte that the code carries.
TEST(CheckSheet, AJobWhoseSampleWasDrawnAtAnotherReadingIsRebuiltFromItsCode) {
  for (const ClassSetChoices& set : SetsOfEveryWorksheet()) {
    // The generator lives through all twenty rounds, so each sample starts from the state that the
    // round before left.
    RandomGenerator random;
    random.ReseedFromClock({8, 0, 0, 0});
    random.RandomInt(100);  // a worksheet before
    for (int second = 0; second < 20; ++second) {
      const std::unique_ptr<WorksheetJob> job = MakeWorksheetJob(set);
      random.ReseedFromClock({10, 0, second, 0});
      job->DrawSample(random);
      // The problems are drawn 20 seconds after the sample: second 0 gives 10:00:20.07, and the
      // last, 19, gives 10:00:39.07, still below 60.
      const TimeOfDay problems{10, 0, second + 20, 7};
      // Must be taken after the sample and before the reseed: drawing the sample can change this
      // lowest byte, and the reseed keeps it. Taken later, after more draws, it would no longer be
      // the byte the problems began with.
      const auto carried = static_cast<std::uint8_t>(random.state() & 0xFF);
      random.ReseedFromClock(problems);
      // The sheet number comes from the same generator as the problems, so it has to be drawn
      // first; the other way round, both would differ from the rebuilt job.
      const std::string number = DrawSheetNumber(random);
      job->DrawProblems(random, set.problems, {});
      std::string printed;
      StringPrinter bytes(printed);
      PrintStream printer(bytes);
      // Worksheet, key and closing go into one string in this order, as the comparison is with the
      // whole job.
      job->PrintWorksheet(printer, number);
      job->PrintKey(printer, number);
      job->PrintClosing(printer);
      // An empty version will do here, because its reading and carried byte are replaced in the
      // next two lines.
      CheckChoices choices = CheckChoicesOf(set, {}, CheckPolicy::kHints);
      choices.reading = problems;
      choices.carried = carried;
      const std::optional<CheckChoices> read = ReadCheckCode(MakeCheckCode(choices));
      ASSERT_TRUE(read.has_value());
      EXPECT_EQ(RebuildVersion(*read).job, printed);
    }
  }
}

// A clock a few seconds on at every reading.
class TickingClock final : public Clock {
 public:
  TimeOfDay Now() override {
    // Moves on before it returns, so the first reading is 11:20:07.13. Seconds and hundredths wrap
    // without a carry: 56.04 seconds is followed by 3.17 in the same minute. Two readings in a row
    // always differ, which keeps sample and problems at different readings.
    time_.seconds = (time_.seconds + 7) % 60;
    time_.hundredths = (time_.hundredths + 13) % 100;
    return time_;
  }

 private:
  TimeOfDay time_{11, 20, 0, 0};
};

TEST(CheckSheet, TheCodeTheProgramNamesToThePrinterRebuildsEachJobOfItsRun) {
  FakeContext fake;
  TickingClock clock;
  // One context and one clock serve all three worksheets, so the later ones do not begin from a
  // fresh start.
  Context context(fake.console, fake.keyboard, clock, fake.printer);
  // The keys are queued before the call, which has to find them waiting.
  fake.keyboard.Type("3210\r q");
  LinearWorksheet(context);
  fake.keyboard.Type("4212\r q");
  QuadraticWorksheet(context);
  fake.keyboard.Type("3228\r q");
  SystemsWorksheet(context);
  ASSERT_EQ(fake.printer.jobs().size(), 3u);
  for (const FakePrinter::Job& job : fake.printer.jobs()) {
    const std::optional<CheckChoices> read = ReadCheckCode(job.check_code);
    ASSERT_TRUE(read.has_value()) << job.check_code;
    EXPECT_EQ(RebuildVersion(*read).job, job.bytes) << job.check_code;
  }
}

TEST(CheckSheet, ShowsTheProblemsAndWorkingOfTheVersionAndJudgesByItsKey) {
  for (const ClassSetChoices& set : SetsOfEveryWorksheet()) {
    const CheckChoices choices = CheckChoicesOf(set, FirstVersion(set), CheckPolicy::kWorking);
    const CheckSheet sheet = RebuildCheckSheet(choices);
    // Works the job a second time to have lines and steps in the printer's own bytes; those in the
    // sheet are already UTF-8 and need not match the printed text.
    const WorkedJob worked = WorkJob(sheet.version.job, SolutionMethod::kDefault);
    ASSERT_EQ(sheet.problems.size(), static_cast<std::size_t>(set.problems));
    const std::string solutions = WorkedSolutionsJob(sheet.version.job, SolutionMethod::kDefault);
    for (std::size_t at = 0; at < sheet.problems.size(); ++at) {
      const CheckProblem& problem = sheet.problems[at];
      EXPECT_EQ(problem.number, static_cast<int>(at) + 1);
      // Lines as the worksheet prints them, steps as the solutions print them.
      for (const std::string& line : worked.problems[at].printed.lines) {
        EXPECT_NE(sheet.version.worksheet().find(line), std::string::npos) << line;
      }
      ASSERT_FALSE(problem.working.empty());
      for (const std::string& step : worked.problems[at].steps) {
        // Searches without the step's label: "A: B" is looked up as "B", and a step with no ": "
        // is looked up whole.
        EXPECT_NE(solutions.find(step.substr(step.find(": ") == std::string::npos ? 0 : step.find(": ") + 2)),
                  std::string::npos)
            << step;
      }
      // The key's own answers are Right.
      std::string key;
      // Joins the answers as a student would type them, two of them as "a, b". The key may print a
      // value that is not the exact one, and it must still be judged right.
      for (const std::string& answer : worked.problems[at].printed.answers) key += (key.empty() ? "" : ", ") + answer;
      const Verdict verdict = JudgeAnswer(key, problem.answer);
      EXPECT_EQ(verdict.kind, VerdictKind::kRight) << key << ": " << verdict.text;
    }
  }
}

TEST(CheckSheet, GivesThePageWhatThePolicyShows) {
  const ClassSetChoices set = SetsOfEveryWorksheet()[0];
  const std::string answers = CheckSheetJson(RebuildCheckSheet(CheckChoicesOf(set, FirstVersion(set), CheckPolicy::kAnswers)));
  const std::string hints = CheckSheetJson(RebuildCheckSheet(CheckChoicesOf(set, FirstVersion(set), CheckPolicy::kHints)));
  const std::string working = CheckSheetJson(RebuildCheckSheet(CheckChoicesOf(set, FirstVersion(set), CheckPolicy::kWorking)));
  // The number appears without the blanks that pad it in print.
  EXPECT_NE(answers.find("\"sheet\":\"823\""), std::string::npos) << answers;
  for (const std::string* json : {&answers, &hints, &working}) {
    EXPECT_NE(json->find("\"title\":\"LINEAR EQUATIONS - DECIMAL ROOTS\""), std::string::npos);
    EXPECT_NE(json->find("\"lines\":["), std::string::npos);
  }
  EXPECT_EQ(answers.find("\"hint\""), std::string::npos);
  EXPECT_EQ(answers.find("\"working\""), std::string::npos);
  // The hint is a single string, the first step; the working further down is an array, hence the
  // bracket in its pattern.
  EXPECT_NE(hints.find("\"hint\":\"Subtract"), std::string::npos);
  EXPECT_EQ(hints.find("\"working\""), std::string::npos);
  EXPECT_NE(working.find("\"working\":[\""), std::string::npos);
  EXPECT_EQ(working.find("\"hint\""), std::string::npos);
}

TEST(CheckSheet, VerdictsForThePage) {
  // The plain quote gains a backslash, while the curly quotes around it are bytes above 0x7F in
  // UTF-8 and stay as they are.
  EXPECT_EQ(VerdictJson({VerdictKind::kUnreadable, "Unreadable: cannot read \u201C\"\u201D"}),
            "{\"kind\":\"unreadable\",\"text\":\"Unreadable: cannot read \u201C\\\"\u201D\"}");
  EXPECT_EQ(VerdictJson({VerdictKind::kRight, "Right"}), "{\"kind\":\"right\",\"text\":\"Right\"}");
}

}  // namespace
}  // namespace quorvane
