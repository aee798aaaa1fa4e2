#include "solutions/solutions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "job_files.h"
#include "linear/linear_sheets.h"
#include "output/sheet_framing.h"
#include "pages/printed_pages.h"
#include "platform/cp437.h"
#include "platform/fake_printer.h"

namespace quorvane {
namespace {

using testing_support::Replaced;

// A x + B = C.
using LinearProblem = std::array<int, 3>;

// A linear job with the given problems, printed by the worksheet's own sheet printers.
std::string LinearJob(const std::vector<LinearProblem>& given, std::int16_t kind) {
  std::vector<LinearProblem> problems = given;
  if (problems.size() % 2 != 0) problems.push_back(problems.back());
  const int count = static_cast<int>(problems.size());
  LinearProblems arrays(count);
  for (int i = 1; i <= count; ++i) {
    const auto [a, b, c] = problems[i - 1];
    arrays.CoefA[i] = static_cast<float>(a);
    arrays.CoefB[i] = static_cast<float>(b);
    arrays.CoefC[i] = static_cast<float>(c);
    arrays.RootValue[i] = kind == kFractionalRoots ? arrays.CoefC[i] - arrays.CoefB[i]
                                                   : (arrays.CoefC[i] - arrays.CoefB[i]) / arrays.CoefA[i];
    arrays.RootDenominator[i] = arrays.CoefA[i];
  }
  constexpr std::array<const char*, 5> kCaptions = {"", " - WHOLE ROOTS", " - INTEGER ROOTS", " - FRACTIONAL ROOTS",
                                                     " - DECIMAL ROOTS"};
  const LinearSheet sheet{arrays, count, 3, kind, " 537", std::string("LINEAR EQUATIONS") + kCaptions[kind],
                          std::string("ANSWER KEY") + kCaptions[kind]};
  FakePrinter printer;
  printer.BeginJob(" 537");
  PrintStream stream(printer);
  PrintLinearWorksheet(stream, sheet);
  PrintLinearKey(stream, sheet);
  PrintClosingSequence(stream, kSelectPc8SymbolSet);
  return printer.jobs().at(0).bytes;
}

// The printed lines of a solutions job, each without the blanks at its end, in UTF-8.
std::vector<std::vector<std::string>> PrintedLines(const std::string& job) {
  std::vector<std::vector<std::string>> pages;
  for (const PrintedPage& page : ReadPrintedPages(job)) {
    std::vector<std::string>& lines = pages.emplace_back();
    for (const std::u32string& line : page) {
      std::string text = Utf8(line);
      text.erase(text.find_last_not_of(' ') + 1);
      lines.push_back(text);
    }
  }
  return pages;
}

// Problem `number`'s lines, from its number to the blank line after it.
std::vector<std::string> WorkingOf(const std::string& solutions, int number) {
  const std::string start = " " + std::to_string(number) + ".";
  for (const auto& page : PrintedLines(solutions)) {
    for (std::size_t at = 0; at < page.size(); ++at) {
      if (page[at].substr(0, start.size()) != start) continue;
      std::vector<std::string> working;
      for (; at < page.size() && !page[at].empty(); ++at) working.push_back(page[at]);
      return working;
    }
  }
  return {};
}

TEST(WorkedSolutions, LinearEquationsSubtractThenDivide) {
  struct Case {
    LinearProblem problem;
    std::int16_t kind;
    std::vector<std::string> working;
  };
  const Case cases[] = {
      {{3, -5, 7}, kIntegerRoots, {" 1.     3x - 5 = 7", "        Add 5 to both sides: 3x = 12", "        Divide both sides by 3: x = 12/3 = 4"}},
      {{1, 12, 4}, kIntegerRoots, {" 1.     x + 12 = 4", "        Subtract 12 from both sides: x = -8"}},
      {{-1, 12, -4}, kIntegerRoots, {" 1.     -x + 12 = -4", "        Subtract 12 from both sides: -x = -16", "        Divide both sides by -1: x = 16"}},
      {{-5, 3, 3}, kIntegerRoots, {" 1.     -5x + 3 = 3", "        Subtract 3 from both sides: -5x = 0", "        Divide both sides by -5: x = 0"}},
      {{-6, 4, 19}, kFractionalRoots, {" 1.     -6x + 4 = 19", "        Subtract 4 from both sides: -6x = 15", "        Divide both sides by -6: x = -15/6 = -5/2"}},
      {{7, -10, 7}, kFractionalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7"}},
      {{4, 2, -6}, kFractionalRoots, {" 1.     4x + 2 = -6", "        Subtract 2 from both sides: 4x = -8", "        Divide both sides by 4: x = -8/4 = -2"}},
      {{7, -10, 7}, kDecimalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7 ≈ 2.428571"}},
      {{20, 13, 20}, kDecimalRoots, {" 1.     20x + 13 = 20", "        Subtract 13 from both sides: 20x = 7", "        Divide both sides by 20: x = 7/20 = .35"}},
      {{16, 7, 5}, kDecimalRoots, {" 1.     16x + 7 = 5", "        Subtract 7 from both sides: 16x = -2", "        Divide both sides by 16: x = -2/16 = -1/8 = -.125"}},
      {{12, 20, -20}, kDecimalRoots, {" 1.     12x + 20 = -20", "        Subtract 20 from both sides: 12x = -40", "        Divide both sides by 12: x = -40/12 = -10/3 ≈ -3.333333"}},
      {{2, 7, 9}, kDecimalRoots, {" 1.     2x + 7 = 9", "        Subtract 7 from both sides: 2x = 2", "        Divide both sides by 2: x = 2/2 = 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working.front());
    EXPECT_EQ(WorkingOf(WorkedSolutionsJob(LinearJob({c.problem}, c.kind), SolutionMethod::kDefault), 1), c.working);
  }
}

TEST(WorkedSolutions, HeadEveryPageWithTheTitleSolutionsAndTheSheetAndSplitNoProblem) {
  std::vector<LinearProblem> problems;
  for (int i = 1; i <= 100; ++i) problems.push_back({1 + i % 7, -i, i % 5 + 1});
  const std::string solutions = WorkedSolutionsJob(LinearJob(problems, kFractionalRoots), SolutionMethod::kDefault);
  const auto pages = PrintedLines(solutions);
  ASSERT_GT(pages.size(), 2u);
  // Centred as the key's title is.
  EXPECT_EQ(pages[0][5], std::string(16, ' ') + "LINEAR EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS");
  EXPECT_EQ(pages[0][7], "SHEET #  537");
  int next = 1;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    if (page > 0) {
      EXPECT_EQ(pages[page][1], "LINEAR EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS         SHEET #  537");
    }
    EXPECT_LE(pages[page].size(), 62u);
    for (std::size_t at = 0; at < pages[page].size(); ++at) {
      const std::string start = " " + std::to_string(next) + ".";
      if (pages[page][at].substr(0, start.size()) != start) continue;
      ++next;
      // The working ends on the page it starts on, with the blank line after it.
      while (at < pages[page].size() && !pages[page][at].empty()) ++at;
      EXPECT_LT(at, pages[page].size());
    }
  }
  EXPECT_EQ(next, 101);
  EXPECT_EQ(solutions.substr(0, 7), "\x1B(10U\r\n");
  EXPECT_EQ(solutions.substr(solutions.size() - 10), "\f\r\n\x1B(10U\r\n");
}

TEST(WorkedSolutions, OfGoldenJobsMatchTheirReviewedGoldenFiles) {
  for (const char* name : {"linear-kind1-level1-2", "linear-kind3-level3-18", "linear-kind4-level2-100"}) {
    SCOPED_TRACE(name);
    testing_support::ExpectSameAsGolden(
        WorkedSolutionsJob(testing_support::GoldenJob(std::string(name) + ".prn"), SolutionMethod::kDefault),
        std::string("solutions-") + name + ".prn");
  }
}

TEST(WorkedSolutions, RefuseAKeyThatDisagreesNamingTheSheetAndProblem) {
  const std::string job = LinearJob({{3, -5, 7}, {7, -10, 7}, {2, 1, 9}, {5, 0, 1}}, kDecimalRoots);
  struct Case {
    const char* from;
    const char* to;
  };
  for (const Case c : {Case{"x =  4 ", "x =  5 "}, Case{"x =  2.428571", "x =  2.428572"}, Case{"x =  4 ", "x =  y "}}) {
    try {
      WorkedSolutionsJob(Replaced(job, c.from, c.to), SolutionMethod::kDefault);
      ADD_FAILURE() << c.to;
    } catch (const SolutionsError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.substr(0, 20), std::string(c.from) == "x =  4 " ? "sheet 537, problem 1" : "sheet 537, problem 2");
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

TEST(WorkedSolutions, RefuseWhatIsNoWholeWorksheetJobAndMethodsNotForIt) {
  const std::string job = LinearJob({{3, -5, 7}, {7, -10, 7}}, kIntegerRoots);
  const std::size_t key = job.find("ANSWER KEY");
  struct Case {
    std::string job;
    SolutionMethod method;
    const char* message;
  };
  const Case cases[] = {
      {"", SolutionMethod::kDefault, "not a worksheet job"},
      {"%PDF-1.7\n", SolutionMethod::kDefault, "not a worksheet job"},
      {job.substr(0, key - 40), SolutionMethod::kDefault, "the job is cut short"},
      {job.substr(0, job.size() - 3), SolutionMethod::kDefault, "the job is cut short"},
      {job.substr(0, job.rfind("2.")), SolutionMethod::kDefault, "the job is cut short"},
      {Replaced(job, "3x - 5 = 7", "3x - 5 = 7 + y"), SolutionMethod::kDefault, "sheet 537, problem 1"},
      {job, SolutionMethod::kFactor, "the method factor is not for sheet 537"},
      {job, SolutionMethod::kCramer, "the method cramer is not for sheet 537"},
  };
  for (const Case& c : cases) {
    try {
      WorkedSolutionsJob(c.job, c.method);
      ADD_FAILURE() << c.message;
    } catch (const SolutionsError& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message) << error.what();
    }
  }
}

TEST(SolutionMethod, IsNamedAsTheOptionNamesIt) {
  EXPECT_EQ(SolutionMethodNamed("factor"), SolutionMethod::kFactor);
  EXPECT_EQ(SolutionMethodNamed("cramer"), SolutionMethod::kCramer);
  EXPECT_EQ(SolutionMethodNamed("substitution"), SolutionMethod::kSubstitution);
  EXPECT_EQ(SolutionMethodNamed("Factor"), std::nullopt);
  EXPECT_EQ(SolutionMethodNamed("default"), std::nullopt);
  EXPECT_TRUE(IsQuadraticMethod(SolutionMethod::kSquare));
  EXPECT_FALSE(IsQuadraticMethod(SolutionMethod::kElimination));
  EXPECT_TRUE(IsSystemsMethod(SolutionMethod::kCramer));
  EXPECT_FALSE(IsSystemsMethod(SolutionMethod::kDefault));
}

}  // namespace
}  // namespace quorvane
