#include "solutions/solutions.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "class/class_set.h"
#include "job_files.h"
#include "solutions_checker.h"
#include "solutions/worked_problems.h"
#include "linear/linear_sheets.h"
#include "quadratic/quadratic_sheets.h"
#include "systems/systems_sheets.h"
#include "output/sheet_framing.h"
#include "pages/printed_pages.h"
#include "platform/cp437.h"
#include "platform/printer.h"

namespace quorvane {
namespace {

using testing_support::Replaced;

// A x + B = C.
using LinearProblem = std::array<int, 3>;

// The given problems, one more of the last where they are odd, as a sheet pairs them.
template <typename Problem>
std::vector<Problem> EvenCount(std::vector<Problem> problems) {
  if (problems.size() % 2 != 0) problems.push_back(problems.back());
  return problems;
}

// The bytes `print` sends: a worksheet, its key and the closing sequence.
std::string JobPrintedBy(const std::function<void(PrintStream&)>& print) {
  std::string job;
  StringPrinter printer(job);
  PrintStream stream(printer);
  print(stream);
  return job;
}

// A linear job with the given problems, printed by the worksheet's own sheet printers.
std::string LinearJob(const std::vector<LinearProblem>& given, std::int16_t kind) {
  const std::vector<LinearProblem> problems = EvenCount(given);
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
  const Sheet sheet{count, 3, kind, " 537", SheetTitle(kLinearWorksheet, kind), KeyTitle(kLinearWorksheet, kind)};
  return JobPrintedBy([&](PrintStream& stream) {
    PrintLinearWorksheet(stream, sheet, arrays);
    PrintLinearKey(stream, sheet, arrays);
    PrintClosingSequence(stream, kSelectPc8SymbolSet);
  });
}

// A quadratic job of root kind `kind`, each problem given by its root parts as the
// generator keeps them: two roots, two fractions p/q, or a ± bi as a and b.
std::string QuadraticJob(const std::vector<std::array<int, 4>>& given, std::int16_t kind) {
  const std::vector<std::array<int, 4>> problems = EvenCount(given);
  const int count = static_cast<int>(problems.size());
  QuadraticProblems arrays(count);
  for (int i = 1; i <= count; ++i) {
    const auto [first, second, third, fourth] = problems[i - 1];
    const float p1 = static_cast<float>(first), q1 = static_cast<float>(second), p2 = static_cast<float>(third),
                q2 = static_cast<float>(fourth);
    arrays.Parts[i] = {p1, q1, p2, q2};
    if (kind == 3) {
      arrays.QuadCoefA[i] = q1 * q2, arrays.QuadCoefB[i] = -(p1 * q2 + q1 * p2), arrays.QuadCoefC[i] = p1 * p2;
    } else if (kind == 4) {
      arrays.QuadCoefA[i] = 1, arrays.QuadCoefB[i] = -2 * p1, arrays.QuadCoefC[i] = p1 * p1 + q1 * q1;
    } else {
      arrays.QuadCoefA[i] = 1, arrays.QuadCoefB[i] = -(p1 + q1), arrays.QuadCoefC[i] = p1 * q1;
    }
  }
  const Sheet sheet{count, 3, kind, " 537", SheetTitle(kQuadraticWorksheet, kind), KeyTitle(kQuadraticWorksheet, kind)};
  return JobPrintedBy([&](PrintStream& stream) {
    PrintQuadraticWorksheet(stream, sheet, arrays);
    PrintQuadraticKey(stream, sheet, arrays);
    PrintClosingSequence(stream, kSelectRoman8SymbolSet);
  });
}

// A systems job: each problem a1, b1, a2, b2 and its solution's parts as the generator
// keeps them (x, y, and for fractions their denominators; decimals in hundredths).
std::string SystemsJob(const std::vector<std::array<int, 8>>& given, std::int16_t kind) {
  const std::vector<std::array<int, 8>> problems = EvenCount(given);
  const int count = static_cast<int>(problems.size());
  Systems arrays(count);
  for (int i = 1; i <= count; ++i) {
    const auto [a1, b1, a2, b2, x, y, x_denominator, y_denominator] = problems[i - 1];
    const float scale = kind == 3 ? 100.0f : 1.0f;
    const float fx = static_cast<float>(x) / scale, fy = static_cast<float>(y) / scale;
    arrays.SystemSolution[i] = {fx, fy, static_cast<float>(x_denominator), static_cast<float>(y_denominator)};
    const float vx = kind == 2 ? fx / static_cast<float>(x_denominator) : fx;
    const float vy = kind == 2 ? fy / static_cast<float>(y_denominator) : fy;
    arrays.FirstEquation[i] = {static_cast<float>(a1), static_cast<float>(b1), a1 * vx + b1 * vy};
    arrays.SecondEquation[i] = {static_cast<float>(a2), static_cast<float>(b2), a2 * vx + b2 * vy};
  }
  const Sheet sheet{count, 2, kind, " 537", SheetTitle(kSystemsWorksheet, kind), KeyTitle(kSystemsWorksheet, kind)};
  return JobPrintedBy([&](PrintStream& stream) {
    PrintSystemsWorksheet(stream, sheet, arrays);
    PrintSystemsKey(stream, sheet, arrays);
    PrintClosingSequence(stream, kSelectPc8SymbolSet);
  });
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
      if (page[at].substr(0, start.size()) != start && page[at].substr(0, start.size() - 1) != start.substr(1)) {
        continue;
      }
      std::vector<std::string> working;
      for (; at < page.size() && !page[at].empty(); ++at) working.push_back(page[at]);
      return working;
    }
  }
  return {};
}

// A quotient as a teacher writes it: the divisor's sign in sight, fractions bracketed with
// "÷", never "/1".
TEST(WorkedSolutions, WritesQuotientsAsATeacherDoes) {
  struct Case {
    ExactRational numerator, denominator;
    NumberStyle style;
    const char* text;
  };
  const Case cases[] = {
      {-20, -10, NumberStyle::kFractions, "-20/(-10) = 2"},
      {15, -6, NumberStyle::kFractions, "15/(-6) = -5/2"},
      {-7, -1, NumberStyle::kFractions, "-7/(-1) = 7"},
      {10, 1, NumberStyle::kFractions, "10"},
      {17, 7, NumberStyle::kFractions, "17/7"},
      {ExactRational::Of(1043, 5), ExactRational::Of(894, 5), NumberStyle::kFractions, "(1043/5) \xF6 (894/5) = 7/6"},
      {ExactRational::Of(4, 5), 2, NumberStyle::kFractions, "(4/5) \xF6 2 = 2/5"},
      {ExactRational::Of(-4, 5), -2, NumberStyle::kFractions, "(-4/5) \xF6 (-2) = 2/5"},
      {3, ExactRational::Of(-3, 4), NumberStyle::kFractions, "3 \xF6 (-3/4) = -4"},
      {ExactRational::Of(141, 4), 15, NumberStyle::kDecimals, "35.25/15 = 2.35"},
      {ExactRational::Of(-1, 2), ExactRational::Of(-1, 4), NumberStyle::kDecimals, "-0.5/(-0.25) = 2"},
      {0, -5, NumberStyle::kFractions, "0"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendQuotientSteps(text, c.numerator, c.denominator, c.style);
    EXPECT_EQ(text, c.text);
  }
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
      {{-1, 12, -4}, kIntegerRoots, {" 1.     -x + 12 = -4", "        Subtract 12 from both sides: -x = -16", "        Divide both sides by -1: x = -16/(-1) = 16"}},
      {{-5, 3, 3}, kIntegerRoots, {" 1.     -5x + 3 = 3", "        Subtract 3 from both sides: -5x = 0", "        Divide both sides by -5: x = 0"}},
      {{-6, 4, 19}, kFractionalRoots, {" 1.     -6x + 4 = 19", "        Subtract 4 from both sides: -6x = 15", "        Divide both sides by -6: x = 15/(-6) = -5/2"}},
      {{7, -10, 7}, kFractionalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7"}},
      {{4, 2, -6}, kFractionalRoots, {" 1.     4x + 2 = -6", "        Subtract 2 from both sides: 4x = -8", "        Divide both sides by 4: x = -8/4 = -2"}},
      {{7, -10, 7}, kDecimalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7 ≈ 2.428571"}},
      {{20, 13, 20}, kDecimalRoots, {" 1.     20x + 13 = 20", "        Subtract 13 from both sides: 20x = 7", "        Divide both sides by 20: x = 7/20 = 0.35"}},
      {{16, 7, 5}, kDecimalRoots, {" 1.     16x + 7 = 5", "        Subtract 7 from both sides: 16x = -2", "        Divide both sides by 16: x = -2/16 = -1/8 = -0.125"}},
      {{12, 20, -20}, kDecimalRoots, {" 1.     12x + 20 = -20", "        Subtract 20 from both sides: 12x = -40", "        Divide both sides by 12: x = -40/12 = -10/3 ≈ -3.333333"}},
      {{2, 7, 9}, kDecimalRoots, {" 1.     2x + 7 = 9", "        Subtract 7 from both sides: 2x = 2", "        Divide both sides by 2: x = 2/2 = 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working.front());
    EXPECT_EQ(WorkingOf(WorkedSolutionsJob(LinearJob({c.problem}, c.kind), SolutionMethod::kDefault), 1), c.working);
  }
}

TEST(WorkedSolutions, QuadraticsFactorOrFormulaOrSquareAndCompleteTheSquareForComplexRoots) {
  struct Case {
    std::array<int, 4> parts;
    std::int16_t kind;
    SolutionMethod method;
    std::vector<std::string> working;
  };
  const Case cases[] = {
      {{2, 3}, 1, SolutionMethod::kDefault,
       {"1.     x² - 5x + 6 = 0", "Factor: (x - 2)(x - 3) = 0", "x - 2 = 0 or x - 3 = 0", "x = 2 or x = 3"}},
      {{3, 3}, 1, SolutionMethod::kFactor,
       {"1.     x² - 6x + 9 = 0", "Factor: (x - 3)² = 0", "x - 3 = 0", "x = 3 (a double root)"}},
      {{3, -3}, 2, SolutionMethod::kDefault,
       {"1.     x² - 9 = 0", "Factor: (x - 3)(x + 3) = 0", "x - 3 = 0 or x + 3 = 0", "x = 3 or x = -3"}},
      {{4, 2, 2, 2}, 3, SolutionMethod::kDefault,
       {"1.     4x² - 12x + 8 = 0", "Factor: 4(x - 2)(x - 1) = 0", "x - 2 = 0 or x - 1 = 0", "x = 2 or x = 1"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kDefault,
       {"1.     -6x² + x + 12 = 0", "Factor: -(2x - 3)(3x + 4) = 0", "2x - 3 = 0 or 3x + 4 = 0",
        "x = 3/2 or x = -4/3"}},
      {{2, 3}, 1, SolutionMethod::kFormula,
       {"1.     x² - 5x + 6 = 0", "The discriminant (b² - 4ac): (-5)² - 4·1·6 = 25 - 24 = 1",
        "x = (5 ± √1)/2 = (5 ± 1)/2", "x = (5 + 1)/2 = 3 or x = (5 - 1)/2 = 2"}},
      {{3, 3}, 1, SolutionMethod::kFormula,
       {"1.     x² - 6x + 9 = 0", "The discriminant (b² - 4ac): (-6)² - 4·1·9 = 36 - 36 = 0",
        "x = (6 ± √0)/2 = 3 (a double root)"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kFormula,
       {"1.     -6x² + x + 12 = 0", "The discriminant (b² - 4ac): 1² - 4·(-6)·12 = 1 + 288 = 289",
        "x = (-1 ± √289)/(-12) = (-1 ± 17)/(-12)", "x = (-1 + 17)/(-12) = -4/3 or x = (-1 - 17)/(-12) = 3/2"}},
      {{2, 3}, 1, SolutionMethod::kSquare,
       {"1.     x² - 5x + 6 = 0", "Subtract 6 from both sides: x² - 5x = -6",
        "Add 25/4 to both sides: x² - 5x + 25/4 = 1/4", "(x - 5/2)² = 1/4", "x - 5/2 = ±1/2", "x = 5/2 ± 1/2",
        "x = 5/2 + 1/2 = 3 or x = 5/2 - 1/2 = 2"}},
      {{3, -3}, 2, SolutionMethod::kSquare,
       {"1.     x² - 9 = 0", "Add 9 to both sides: x² = 9", "x = ±3", "x = 3 or x = -3"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kSquare,
       {"1.     -6x² + x + 12 = 0", "Divide both sides by -6: x² - (1/6)x - 2 = 0",
        "Add 2 to both sides: x² - (1/6)x = 2", "Add 1/144 to both sides: x² - (1/6)x + 1/144 = 289/144",
        "(x - 1/12)² = 289/144", "x - 1/12 = ±17/12", "x = 1/12 ± 17/12",
        "x = 1/12 + 17/12 = 3/2 or x = 1/12 - 17/12 = -4/3"}},
      {{3, -2}, 4, SolutionMethod::kDefault,
       {"1.     x² - 6x + 13 = 0", "Subtract 13 from both sides: x² - 6x = -13",
        "Add 9 to both sides: x² - 6x + 9 = -4", "(x - 3)² = -4", "x - 3 = ±2i", "x = 3 ± 2i"}},
      {{-4, 1}, 4, SolutionMethod::kFactor,
       {"1.     x² + 8x + 17 = 0", "Subtract 17 from both sides: x² + 8x = -17",
        "Add 16 to both sides: x² + 8x + 16 = -1", "(x + 4)² = -1", "x + 4 = ±i", "x = -4 ± i"}},
      {{3, -2}, 4, SolutionMethod::kFormula,
       {"1.     x² - 6x + 13 = 0", "The discriminant (b² - 4ac): (-6)² - 4·1·13 = 36 - 52 = -16",
        "x = (6 ± √(-16))/2 = (6 ± 4i)/2", "x = 3 ± 2i"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working.front());
    std::vector<std::string> working = WorkingOf(WorkedSolutionsJob(QuadraticJob({c.parts}, c.kind), c.method), 1);
    for (std::string& line : working) line.erase(0, line.find_first_not_of(' '));
    EXPECT_EQ(working, c.working);
  }
}

TEST(WorkedSolutions, SystemsEliminateOrSubstituteOrTakeDeterminants) {
  struct Case {
    std::array<int, 8> system;
    std::int16_t kind;
    SolutionMethod method;
    std::vector<std::string> working;
  };
  const Case cases[] = {
      // Multipliers of 1: the equations are subtracted as they stand.
      {{2, 3, 2, -1, 3, 2}, 1, SolutionMethod::kDefault,
       {" 1.      2x + 3y    = 12", " 2x - y    = 4", "Subtract the second equation from the first: 4y = 8",
        "Divide both sides by 4: y = 8/4 = 2", "Substitute into the first equation: 2x + 3·2 = 12",
        "Subtract 6 from both sides: 2x = 6", "Divide both sides by 2: x = 6/2 = 3", "x = 3, y = 2"}},
      {{1, 1, -1, 1, -2, 0}, 1, SolutionMethod::kElimination,
       {" 1.      x + y    = -2", "-x + y    = 2", "Add the equations: 2y = 0", "Divide both sides by 2: y = 0",
        "Substitute into the first equation: x + 0 = -2", "x = -2, y = 0"}},
      // A constant of 0, and a multiplier of 1 on one side only.
      {{-1, 12, 2, 1, 12, 1}, 1, SolutionMethod::kElimination,
       {" 1.     -x + 12y    =  0", " 2x + y    = 25", "Multiply the first equation by 2: -2x + 24y = 0",
        "Add the equations: 25y = 25", "Divide both sides by 25: y = 25/25 = 1",
        "Substitute into the first equation: -x + 12·1 = 0", "Subtract 12 from both sides: -x = -12",
        "Divide both sides by -1: x = -12/(-1) = 12", "x = 12, y = 1"}},
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kElimination,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10", "Multiply the second equation by 3: 12x - 3y = 30",
        "Add the equations: 14x = 42", "Divide both sides by 14: x = 42/14 = 3",
        "Substitute into the second equation: 4·3 - y = 10", "Subtract 12 from both sides: -y = -2",
        "Divide both sides by -1: y = -2/(-1) = 2", "x = 3, y = 2"}},
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kCramer,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10", "D = 2·(-1) - 3·4 = -14", "Dx = 12·(-1) - 3·10 = -42",
        "Dy = 2·10 - 12·4 = -28", "x = Dx/D = -42/(-14) = 3", "y = Dy/D = -28/(-14) = 2", "x = 3, y = 2"}},
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kSubstitution,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10", "Solve the second equation for y: y = 4x - 10",
        "Substitute into the first equation: 2x + 3(4x - 10) = 12", "Multiply out: 2x + 12x - 30 = 12",
        "Collect the terms: 14x - 30 = 12", "Add 30 to both sides: 14x = 42",
        "Divide both sides by 14: x = 42/14 = 3", "Then: y = 4·3 - 10 = 2", "x = 3, y = 2"}},
      {{4, 6, 2, -9, 3, -1, 2, 3}, 2, SolutionMethod::kDefault,
       {" 1.      4x + 6y    = 4", " 2x - 9y    = 6", "Multiply the second equation by 2: 4x - 18y = 12",
        "Subtract the second equation from the first: 24y = -8", "Divide both sides by 24: y = -8/24 = -1/3",
        "Substitute into the second equation: 2x - 9·(-1/3) = 6", "Subtract 3 from both sides: 2x = 3",
        "Divide both sides by 2: x = 3/2", "x = 3/2, y = -1/3"}},
      {{6, 3, -10, -19, -72, 100}, 3, SolutionMethod::kDefault,
       {" 1.      6x + 3y =    -1.32", "-10x - 19y =   -11.80", "Multiply the first equation by 5: 30x + 15y = -6.6",
        "Multiply the second equation by 3: -30x - 57y = -35.4", "Add the equations: -42y = -42",
        "Divide both sides by -42: y = -42/(-42) = 1", "Substitute into the first equation: 6x + 3·1 = -1.32",
        "Subtract 3 from both sides: 6x = -4.32", "Divide both sides by 6: x = -4.32/6 = -0.72", "x = -0.72, y = 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working.front());
    std::vector<std::string> working = WorkingOf(WorkedSolutionsJob(SystemsJob({c.system}, c.kind), c.method), 1);
    for (std::size_t line = 1; line < working.size(); ++line) working[line].erase(0, 8);
    EXPECT_EQ(working, c.working);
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
  struct Case {
    const char* job;
    SolutionMethod method;
    const char* solutions;
  };
  const Case cases[] = {
      {"linear-kind1-level1-2", SolutionMethod::kDefault, "solutions-linear-kind1-level1-2"},
      {"linear-kind3-level3-18", SolutionMethod::kDefault, "solutions-linear-kind3-level3-18"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "solutions-linear-kind4-level2-100"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "solutions-quadratic-kind3-level3-14"},
      {"quadratic-kind3-level3-14", SolutionMethod::kFormula, "solutions-formula-quadratic-kind3-level3-14"},
      {"quadratic-kind2-level2-12", SolutionMethod::kSquare, "solutions-square-quadratic-kind2-level2-12"},
      {"quadratic-kind4-level4-24", SolutionMethod::kDefault, "solutions-quadratic-kind4-level4-24"},
      {"systems-kind2-level2-12", SolutionMethod::kDefault, "solutions-systems-kind2-level2-12"},
      {"systems-kind3-level2-places2-24", SolutionMethod::kSubstitution,
       "solutions-substitution-systems-kind3-level2-places2-24"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "solutions-cramer-systems-kind1-level3-26"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solutions);
    testing_support::ExpectSameAsGolden(WorkedSolutionsJob(testing_support::GoldenJob(std::string(c.job) + ".prn"), c.method),
                                        std::string(c.solutions) + ".prn");
  }
}

TEST(WorkedSolutions, OfJobsOneAfterTheOtherFollowOneAnother) {
  const std::string linear = testing_support::GoldenJob("linear-kind1-level1-2.prn");
  const std::string quadratic = testing_support::GoldenJob("quadratic-kind4-level4-24.prn");
  EXPECT_EQ(WorkedSolutionsJob(linear + quadratic + linear, SolutionMethod::kDefault),
            WorkedSolutionsJob(linear, SolutionMethod::kDefault) + WorkedSolutionsJob(quadratic, SolutionMethod::kDefault) +
                WorkedSolutionsJob(linear, SolutionMethod::kDefault));
  EXPECT_THROW(WorkedSolutionsJob(linear + quadratic.substr(0, 400), SolutionMethod::kDefault), SolutionsError);
}

TEST(WorkedSolutions, RefuseAKeyThatDisagreesNamingTheSheetAndProblem) {
  struct Case {
    std::string job;
    const char* from;
    const char* to;
    const char* message;
  };
  const std::string linear = LinearJob({{3, -5, 7}, {7, -10, 7}, {2, 1, 9}, {5, 0, 1}}, kDecimalRoots);
  const std::string quadratic = QuadraticJob({{2, 3}, {3, -2}}, 4);
  const std::string fractions = QuadraticJob({{3, 2, 4, -3}, {1, 2, 1, 2}}, 3);
  const std::string systems = SystemsJob({{2, 3, 4, -1, 3, 2, 1, 1}, {4, 6, 2, -9, 3, -1, 2, 3}}, 2);
  const Case cases[] = {
      {linear, "x =  4 ", "x =  5 ", "sheet 537, problem 1: the key gives x =  5 where the working gives x = 4"},
      {linear, "x =  2.428571", "x =  2.428572", "sheet 537, problem 2: the key gives x =  2.428572"},
      {linear, "x =  4 ", "x =  y ", "sheet 537, problem 1:"},
      {quadratic, "x =  3 - 2i", "x =  3 - 3i", "sheet 537, problem 2: the key gives x =  3 + 2i, x =  3 - 3i"},
      {quadratic, "x =  2 + 3i", "x =  2 + 4i", "sheet 537, problem 1: the key gives x =  2 + 4i, x =  2 - 3i"},
      {fractions, "x = -4/3", "x = -4/5", "sheet 537, problem 1: the key gives x =  3/2, x = -4/5"},
      {systems, "y = -1/3", "y = 1/3", "sheet 537, problem 2: the key gives x = 3/2, y = 1/3"},
  };
  for (const Case& c : cases) {
    try {
      WorkedSolutionsJob(Replaced(c.job, c.from, c.to), SolutionMethod::kDefault);
      ADD_FAILURE() << c.to;
    } catch (const SolutionsError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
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

// Every worksheet, kind, level and method: each step of the working exactly true at the
// roots, and the last step the key's answer, as a reader of the working apart from the
// solver reads them.
TEST(WorkedSolutions, OfGeneratedJobsHoldAtTheRootsAndEndOnTheKey) {
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    std::vector<SolutionMethod> methods = {SolutionMethod::kDefault};
    if (worksheet.worksheet == WorksheetName::kQuadratic) methods = {SolutionMethod::kDefault, SolutionMethod::kFormula, SolutionMethod::kSquare};
    if (worksheet.worksheet == WorksheetName::kSystems) methods = {SolutionMethod::kDefault, SolutionMethod::kSubstitution, SolutionMethod::kCramer};
    for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
      const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == kDecimalSystems;
      for (int level = 1; level <= worksheet.levels; ++level) {
        for (const std::int16_t places : decimal_systems ? std::vector<std::int16_t>{1, 2} : std::vector<std::int16_t>{0}) {
          ClassSetChoices choices;
          choices.worksheet = worksheet.worksheet;
          choices.kind = static_cast<std::int16_t>(kind);
          choices.level = static_cast<std::int16_t>(level);
          choices.places = places;
          choices.problems = 100;
          choices.versions = 3;
          choices.seed = {9, 41, 17, 52};
          MakeClassSet(choices, [&](const ClassVersion& version) {
            for (const SolutionMethod method : methods) {
              SCOPED_TRACE(std::string(worksheet.name) + " kind " + std::to_string(kind) + " level " +
                           std::to_string(level) + " places " + std::to_string(places) + " sheet " +
                           version.sheet_number + " method " + std::to_string(static_cast<int>(method)));
              std::string solutions;
              ASSERT_NO_THROW(solutions = WorkedSolutionsJob(version.job, method));
              EXPECT_EQ(testing_support::CheckWorkedSolutions(solutions, version.job), std::vector<std::string>{});
            }
          });
        }
      }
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
