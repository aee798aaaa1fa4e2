/*
 * Checks worked solutions from end to end: problems given as numbers are printed as a job by the
 * worksheets' own printers, worked by WorkedSolutionsJob, and read back as UTF-8 lines to compare
 * with the expected working. LinearJob, QuadraticJob and SystemsJob build the jobs, and WorkingOf
 * picks one problem's lines out of the pages. Other tests change or cut a job's bytes to get a
 * SolutionsError, compare with golden files, or work generated class sets whose steps a separate
 * checker reads. The expected texts are exact, so a changed word or sign in a step fails a test.
 */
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
  // A single problem becomes two equal ones. The tests that give one problem read back number 1,
  // so the copy does not show in them. An empty list is even and stays empty, so back() is not
  // called on it.
  if (problems.size() % 2 != 0) problems.push_back(problems.back());
  return problems;
}

// The bytes `print` sends: a worksheet, its key and the closing sequence.
std::string JobPrintedBy(const std::function<void(PrintStream&)>& print) {
  // The printer writes into this string, so it is declared first and outlives both the printer and
  // the stream.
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
  // The generator's arrays are filled from index 1, as the problems are numbered, while the given
  // vector counts from 0; hence the i - 1.
  for (int i = 1; i <= count; ++i) {
    const auto [a, b, c] = problems[i - 1];
    arrays.CoefA[i] = static_cast<float>(a);
    arrays.CoefB[i] = static_cast<float>(b);
    arrays.CoefC[i] = static_cast<float>(c);
    // For fractional roots the numerator is kept apart from its denominator and not reduced: -6x +
    // 4 = 19 gives 19 - 4 = 15 over -6. For the other kinds the root is the quotient itself, as (7
    // + 5) / 3 = 4 for 3x - 5 = 7. It is a float, so a root such as 17/7 reaches the key already
    // rounded.
    arrays.RootValue[i] = kind == kFractionalRoots ? arrays.CoefC[i] - arrays.CoefB[i]
                                                   : (arrays.CoefC[i] - arrays.CoefB[i]) / arrays.CoefA[i];
    arrays.RootDenominator[i] = arrays.CoefA[i];
  }
  // The sheet number carries a leading blank. That is why the page shows "SHEET #  537" with two
  // blanks, while the fault messages say "sheet 537".
  const Sheet sheet{count, 3, kind, " 537", SheetTitle(kLinearWorksheet, kind), KeyTitle(kLinearWorksheet, kind)};
  // The order matters: the reader takes a worksheet, then its key, then the closing sequence, and
  // a job without its end is refused as cut short.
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
    // Cases may give only two parts. The array's other two are then 0, which does no harm outside
    // kind 3, because the other branches do not use them.
    const auto [first, second, third, fourth] = problems[i - 1];
    const float p1 = static_cast<float>(first), q1 = static_cast<float>(second), p2 = static_cast<float>(third),
                q2 = static_cast<float>(fourth);
    arrays.Parts[i] = {p1, q1, p2, q2};
    if (kind == 3) {
      // Multiplies out (q1·x - p1)(q2·x - p2). The parts 3, 2, 4, -3 stand for 3/2 and 4/(-3), and
      // give a = -6, b = -(-9 + 8) = 1 and c = 12, which is -6x² + x + 12 = 0. All four parts are
      // needed here, as a zero denominator would make a zero.
      arrays.QuadCoefA[i] = q1 * q2, arrays.QuadCoefB[i] = -(p1 * q2 + q1 * p2), arrays.QuadCoefC[i] = p1 * p2;
    } else if (kind == 4) {
      // The sum of a ± bi is 2a and the product is a² + b²: the parts 3 and -2 give b = -6 and c =
      // 9 + 4 = 13. The sign of the second part does not change the equation.
      arrays.QuadCoefA[i] = 1, arrays.QuadCoefB[i] = -2 * p1, arrays.QuadCoefC[i] = p1 * p1 + q1 * q1;
    } else {
      // The roots themselves are given: 2 and 3 make b = -5 and c = 6. With 3 and -3 the x term
      // vanishes, and with 0 and 5 the constant does.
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
    // Decimal solutions are given as whole hundredths, so that the cases stay integers: -72 stands
    // for -0.72 and 100 for 1. The other kinds take their parts as they stand.
    const float scale = kind == 3 ? 100.0f : 1.0f;
    const float fx = static_cast<float>(x) / scale, fy = static_cast<float>(y) / scale;
    arrays.SystemSolution[i] = {fx, fy, static_cast<float>(x_denominator), static_cast<float>(y_denominator)};
    // Only kind 2 divides by the denominators, so cases of the other kinds may leave them out as
    // 0. A kind 2 case has to give both, with 1 for a whole number.
    const float vx = kind == 2 ? fx / static_cast<float>(x_denominator) : fx;
    const float vy = kind == 2 ? fy / static_cast<float>(y_denominator) : fy;
    // The constant is worked out from the solution, so the equations agree with it by
    // construction. For 4x + 6y with x = 3/2 and y = -1/3 it is 6 - 2 = 4.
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
      // On a line of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole line is erased. WorkingOf relies on this to see the line after a problem as empty.
      text.erase(text.find_last_not_of(' ') + 1);
      lines.push_back(text);
    }
  }
  return pages;
}

// Problem `number`'s lines, from its number to the blank line after it.
std::vector<std::string> WorkingOf(const std::string& solutions, int number) {
  // The start is the number with one blank before it and a full stop after it. The full stop keeps
  // problem 1 from matching problem 10.
  const std::string start = " " + std::to_string(number) + ".";
  for (const auto& page : PrintedLines(solutions)) {
    for (std::size_t at = 0; at < page.size(); ++at) {
      // Takes the number after one blank or at the very start of the line. For problem 1 the line
      // begins with " 1." or with "1."; anything else is passed over.
      if (page[at].substr(0, start.size()) != start && page[at].substr(0, start.size() - 1) != start.substr(1)) {
        continue;
      }
      std::vector<std::string> working;
      // Stops at the first empty line or at the end of the page. A working that ran on to a next
      // page would come back short and fail its comparison.
      for (; at < page.size() && !page[at].empty(); ++at) working.push_back(page[at]);
      return working;
    }
  }
  // A problem that is not found gives an empty list, which no expected working equals, so the test
  // fails with a plain difference.
  return {};
}

// A quotient as a teacher writes it: the divisor's sign in sight, fractions bracketed with
// "÷", never "/1".
TEST(WorkedSolutions, WritesQuotientsAsATeacherDoes) {
  struct Case {
    ExactRational numerator, denominator;
    NumberStyle style;
    // In the printer's code page and not in UTF-8, since AppendQuotientSteps is called directly
    // and its text does not pass through PrintedLines. The byte F6 is the division sign there.
    const char* text;
  };
  // Each case takes a way through AppendQuotientSteps. For 15 and -6 the quotient is -5/2; "15",
  // "/" and the bracketed "(-6)" are written, and as that is not yet "-5/2", the reduced form
  // follows. In decimal style 141/4 is written 35.25, which is no fraction, so the plain slash is
  // kept.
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
    // A fresh string for each case, because the function appends to what is there.
    std::string text;
    AppendQuotientSteps(text, c.numerator, c.denominator, c.style);
    EXPECT_EQ(text, c.text);
  }
}

// Holds the linear working to its steps: take the constant to the other side, divide by the
// coefficient, then check the root in the equation as printed.
TEST(WorkedSolutions, LinearEquationsSubtractThenDivide) {
  struct Case {
    LinearProblem problem;
    std::int16_t kind;
    // With the indent: the number stands in column 2 and the mathematics in column 9, so the lines
    // after the first begin with 8 blanks.
    std::vector<std::string> working;
  };
  // The cases turn on small differences. A coefficient of 1 has no division step, while -1 does. A
  // negative constant is added to both sides and a positive one subtracted. For decimal roots the
  // fraction comes first and its decimal after it: with " = " where it ends, as 7/20 = 0.35, and
  // with "≈" and seven significant digits where it does not, as 17/7 ≈ 2.428571. A root that is
  // whole, as 2/2 = 1, gets no decimal.
  const Case cases[] = {
      {{3, -5, 7}, kIntegerRoots, {" 1.     3x - 5 = 7", "        Add 5 to both sides: 3x = 12", "        Divide both sides by 3: x = 12/3 = 4",
       "        Check x = 4: 3·4 - 5 = 12 - 5 = 7"}},
      {{1, 12, 4}, kIntegerRoots, {" 1.     x + 12 = 4", "        Subtract 12 from both sides: x = -8",
       "        Check x = -8: -8 + 12 = 4"}},
      {{-1, 12, -4}, kIntegerRoots, {" 1.     -x + 12 = -4", "        Subtract 12 from both sides: -x = -16", "        Divide both sides by -1: x = -16/(-1) = 16",
       "        Check x = 16: -16 + 12 = -4"}},
      {{-5, 3, 3}, kIntegerRoots, {" 1.     -5x + 3 = 3", "        Subtract 3 from both sides: -5x = 0", "        Divide both sides by -5: x = 0",
       "        Check x = 0: -5·0 + 3 = 3"}},
      {{-6, 4, 19}, kFractionalRoots, {" 1.     -6x + 4 = 19", "        Subtract 4 from both sides: -6x = 15", "        Divide both sides by -6: x = 15/(-6) = -5/2",
       "        Check x = -5/2: -6·(-5/2) + 4 = 15 + 4 = 19"}},
      {{7, -10, 7}, kFractionalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7",
       "        Check x = 17/7: 7·(17/7) - 10 = 17 - 10 = 7"}},
      {{4, 2, -6}, kFractionalRoots, {" 1.     4x + 2 = -6", "        Subtract 2 from both sides: 4x = -8", "        Divide both sides by 4: x = -8/4 = -2",
       "        Check x = -2: 4·(-2) + 2 = -8 + 2 = -6"}},
      {{7, -10, 7}, kDecimalRoots, {" 1.     7x - 10 = 7", "        Add 10 to both sides: 7x = 17", "        Divide both sides by 7: x = 17/7 ≈ 2.428571",
       "        Check x = 17/7: 7·(17/7) - 10 = 17 - 10 = 7"}},
      {{20, 13, 20}, kDecimalRoots, {" 1.     20x + 13 = 20", "        Subtract 13 from both sides: 20x = 7", "        Divide both sides by 20: x = 7/20 = 0.35",
       "        Check x = 7/20: 20·(7/20) + 13 = 7 + 13 = 20"}},
      {{16, 7, 5}, kDecimalRoots, {" 1.     16x + 7 = 5", "        Subtract 7 from both sides: 16x = -2", "        Divide both sides by 16: x = -2/16 = -1/8 = -0.125",
       "        Check x = -1/8: 16·(-1/8) + 7 = -2 + 7 = 5"}},
      {{12, 20, -20}, kDecimalRoots, {" 1.     12x + 20 = -20", "        Subtract 20 from both sides: 12x = -40", "        Divide both sides by 12: x = -40/12 = -10/3 ≈ -3.333333",
       "        Check x = -10/3: 12·(-10/3) + 20 = -40 + 20 = -20"}},
      // The exact value rounded, where the key's single precision gives .7931035 and 7.692308E-02.
      {{29, 1, 24}, kDecimalRoots, {" 1.     29x + 1 = 24", "        Subtract 1 from both sides: 29x = 23", "        Divide both sides by 29: x = 23/29 ≈ 0.7931034",
       "        Check x = 23/29: 29·(23/29) + 1 = 23 + 1 = 24"}},
      {{13, -1, 0}, kDecimalRoots, {" 1.     13x - 1 = 0", "        Add 1 to both sides: 13x = 1", "        Divide both sides by 13: x = 1/13 ≈ 0.07692308",
       "        Check x = 1/13: 13·(1/13) - 1 = 1 - 1 = 0"}},
      // An exact decimal the key prints in exponent form (9.765625E-04).
      {{1024, 3, 4}, kDecimalRoots, {" 1.     1024x + 3 = 4", "        Subtract 3 from both sides: 1024x = 1", "        Divide both sides by 1024: x = 1/1024 = 0.0009765625",
       "        Check x = 1/1024: 1024·(1/1024) + 3 = 1 + 3 = 4"}},
      {{2, 7, 9}, kDecimalRoots, {" 1.     2x + 7 = 9", "        Subtract 7 from both sides: 2x = 2", "        Divide both sides by 2: x = 2/2 = 1",
       "        Check x = 1: 2·1 + 7 = 2 + 7 = 9"}},
  };
  for (const Case& c : cases) {
    // Names the failing case by its first printed line, number and equation.
    SCOPED_TRACE(c.working.front());
    // The job holds the problem twice, as EvenCount pairs it; the first of the two is read.
    EXPECT_EQ(WorkingOf(WorkedSolutionsJob(LinearJob({c.problem}, c.kind), SolutionMethod::kDefault), 1), c.working);
  }
}

// Runs each method on roots that lead it down different branches: whole, opposite, double, zero,
// fractional and complex.
TEST(WorkedSolutions, QuadraticsFactorOrFormulaOrSquareAndCompleteTheSquareForComplexRoots) {
  struct Case {
    // The root parts as QuadraticJob reads them for this kind; parts left out are 0.
    std::array<int, 4> parts;
    std::int16_t kind;
    // kFactor on complex roots is expected to complete the square just as kDefault does, since
    // such an equation has no real factors. The case with parts -4 and 1 holds it to that.
    SolutionMethod method;
    // Without any indent, so the first line begins with the number itself.
    std::vector<std::string> working;
  };
  // Some expected lines are the two halves of one step that is too wide for the page. "Add (b/2)²
  // = (-5/2)² = 25/4 to both sides:" and the equation under it are one step, broken after its
  // colon, whereas the same step for x² - 6x + 13 = 0 is short enough for one line. Rewording a
  // step can therefore change the number of lines expected here.
  const Case cases[] = {
      // Factoring: the two numbers by product and sum, a common factor first, the middle
      // term split and grouped where a is not 1, a difference of squares named.
      {{2, 3}, 1, SolutionMethod::kDefault,
       {"1.     x² - 5x + 6 = 0", "Two numbers whose product is c = 6 and whose sum is b = -5: -2 and -3",
        "Factor: (x - 2)(x - 3) = 0", "Set each factor to zero: x - 2 = 0 or x - 3 = 0", "x = 2 or x = 3",
        "Check x = 2: 2² - 5·2 + 6 = 4 - 10 + 6 = 0", "Check x = 3: 3² - 5·3 + 6 = 9 - 15 + 6 = 0"}},
      {{3, 3}, 1, SolutionMethod::kFactor,
       {"1.     x² - 6x + 9 = 0", "Two numbers whose product is c = 9 and whose sum is b = -6: -3 and -3",
        "Factor: (x - 3)² = 0", "Set the factor to zero: x - 3 = 0", "x = 3 (a double root)",
        "Check x = 3: 3² - 6·3 + 9 = 9 - 18 + 9 = 0"}},
      {{3, -3}, 2, SolutionMethod::kDefault,
       {"1.     x² - 9 = 0", "Factor the difference of squares x² - 9: (x - 3)(x + 3) = 0",
        "Set each factor to zero: x - 3 = 0 or x + 3 = 0", "x = 3 or x = -3", "Check x = 3: 3² - 9 = 9 - 9 = 0",
        "Check x = -3: (-3)² - 9 = 9 - 9 = 0"}},
      {{0, 5}, 2, SolutionMethod::kDefault,
       {"1.     x² - 5x + 0 = 0", "Take out the common factor x: x(x - 5) = 0", "Set each factor to zero: x = 0 or x - 5 = 0",
        "x = 0 or x = 5", "Check x = 0: 0² - 5·0 = 0", "Check x = 5: 5² - 5·5 = 25 - 25 = 0"}},
      {{4, 2, 2, 2}, 3, SolutionMethod::kDefault,
       {"1.     4x² - 12x + 8 = 0", "Take out the common factor 4: 4(x² - 3x + 2) = 0",
        "Two numbers whose product is 2 and whose sum is -3: -2 and -1", "Factor: 4(x - 2)(x - 1) = 0",
        "Set each factor to zero: x - 2 = 0 or x - 1 = 0", "x = 2 or x = 1",
        "Check x = 2: 4·2² - 12·2 + 8 = 16 - 24 + 8 = 0", "Check x = 1: 4·1² - 12·1 + 8 = 4 - 12 + 8 = 0"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kDefault,
       {"1.     -6x² + x + 12 = 0", "Take out the common factor -1: -(6x² - x - 12) = 0",
        "Two numbers whose product is 6·(-12) = -72 and whose sum is -1: 8 and -9",
        "Split the middle term: -(6x² + 8x - 9x - 12) = 0", "Group the terms in pairs: -(2x(3x + 4) - 3(3x + 4)) = 0",
        "Factor: -(2x - 3)(3x + 4) = 0", "Set each factor to zero: 2x - 3 = 0 or 3x + 4 = 0", "x = 3/2 or x = -4/3",
        "Check x = 3/2: -6·(3/2)² + 3/2 + 12 = -27/2 + 3/2 + 12 = 0",
        "Check x = -4/3: -6·(-4/3)² + (-4/3) + 12 = -32/3 - 4/3 + 12 = 0"}},
      {{3, 2, -3, 2}, 3, SolutionMethod::kDefault,
       {"1.     4x² - 9 = 0", "Factor the difference of squares 4x² - 9: (2x - 3)(2x + 3) = 0",
        "Set each factor to zero: 2x - 3 = 0 or 2x + 3 = 0", "x = 3/2 or x = -3/2",
        "Check x = 3/2: 4·(3/2)² - 9 = 9 - 9 = 0", "Check x = -3/2: 4·(-3/2)² - 9 = 9 - 9 = 0"}},
      {{5, 1, 2, 1}, 3, SolutionMethod::kFactor,
       {"1.     x² - 7x + 10 = 0", "Two numbers whose product is c = 10 and whose sum is b = -7: -5 and -2",
        "Factor: (x - 5)(x - 2) = 0", "Set each factor to zero: x - 5 = 0 or x - 2 = 0", "x = 5 or x = 2",
        "Check x = 5: 5² - 7·5 + 10 = 25 - 35 + 10 = 0", "Check x = 2: 2² - 7·2 + 10 = 4 - 14 + 10 = 0"}},
      {{2, 1, 3, 2}, 3, SolutionMethod::kFactor,
       {"1.     2x² - 7x + 6 = 0", "Two numbers whose product is a·c = 12 and whose sum is b = -7: -3 and -4",
        "Split the middle term: 2x² - 3x - 4x + 6 = 0", "Group the terms in pairs: x(2x - 3) - 2(2x - 3) = 0",
        "Factor: (x - 2)(2x - 3) = 0", "Set each factor to zero: x - 2 = 0 or 2x - 3 = 0", "x = 2 or x = 3/2",
        "Check x = 2: 2·2² - 7·2 + 6 = 8 - 14 + 6 = 0", "Check x = 3/2: 2·(3/2)² - 7·(3/2) + 6 = 9/2 - 21/2 + 6 = 0"}},
      // The formula: a, b and c named, the formula stated, the discriminant, its root, ±.
      {{2, 3}, 1, SolutionMethod::kFormula,
       {"1.     x² - 5x + 6 = 0", "Name the coefficients: a = 1, b = -5, c = 6",
        "The quadratic formula: x = (-b ± √(b² - 4ac))/(2a)", "The discriminant: b² - 4ac = (-5)² - 4·1·6 = 25 - 24 = 1",
        "Its square root: √1 = 1", "Put them into the formula: x = (5 ± √1)/2 = (5 ± 1)/2",
        "x = (5 - 1)/2 = 2 or x = (5 + 1)/2 = 3", "Check x = 2: 2² - 5·2 + 6 = 4 - 10 + 6 = 0",
        "Check x = 3: 3² - 5·3 + 6 = 9 - 15 + 6 = 0"}},
      {{3, 3}, 1, SolutionMethod::kFormula,
       {"1.     x² - 6x + 9 = 0", "Name the coefficients: a = 1, b = -6, c = 9",
        "The quadratic formula: x = (-b ± √(b² - 4ac))/(2a)", "The discriminant: b² - 4ac = (-6)² - 4·1·9 = 36 - 36 = 0",
        "Its square root: √0 = 0", "Put them into the formula: x = (6 ± √0)/2 = 6/2 = 3 (a double root)",
        "Check x = 3: 3² - 6·3 + 9 = 9 - 18 + 9 = 0"}},
      // b = 0: "0 ±" once, then no bracket around a lone number.
      {{8, -8}, 2, SolutionMethod::kFormula,
       {"1.     x² - 64 = 0", "Name the coefficients: a = 1, b = 0, c = -64",
        "The quadratic formula: x = (-b ± √(b² - 4ac))/(2a)", "The discriminant: b² - 4ac = 0² - 4·1·(-64) = 0 + 256 = 256",
        "Its square root: √256 = 16", "Put them into the formula: x = (0 ± √256)/2 = ±16/2",
        "x = 16/2 = 8 or x = -16/2 = -8", "Check x = 8: 8² - 64 = 64 - 64 = 0", "Check x = -8: (-8)² - 64 = 64 - 64 = 0"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kFormula,
       {"1.     -6x² + x + 12 = 0", "Name the coefficients: a = -6, b = 1, c = 12",
        "The quadratic formula: x = (-b ± √(b² - 4ac))/(2a)",
        "The discriminant: b² - 4ac = 1² - 4·(-6)·12 = 1 + 288 = 289", "Its square root: √289 = 17",
        "Put them into the formula: x = (-1 ± √289)/(-12) = (-1 ± 17)/(-12)",
        "x = (-1 - 17)/(-12) = 3/2 or x = (-1 + 17)/(-12) = -4/3",
        "Check x = 3/2: -6·(3/2)² + 3/2 + 12 = -27/2 + 3/2 + 12 = 0",
        "Check x = -4/3: -6·(-4/3)² + (-4/3) + 12 = -32/3 - 4/3 + 12 = 0"}},
      // Completing the square: a divided out first, (b/2)² added, the root taken by name.
      {{2, 3}, 1, SolutionMethod::kSquare,
       {"1.     x² - 5x + 6 = 0", "Subtract 6 from both sides: x² - 5x = -6",
        "Add (b/2)² = (-5/2)² = 25/4 to both sides:",
        "x² - 5x + 25/4 = -6 + 25/4 = 1/4",
        "Write the left side as a square: (x - 5/2)² = 1/4", "Take the square root of both sides: x - 5/2 = ±√(1/4) = ±1/2",
        "Add 5/2 to both sides: x = 5/2 ± 1/2", "x = 5/2 - 1/2 = 2 or x = 5/2 + 1/2 = 3",
        "Check x = 2: 2² - 5·2 + 6 = 4 - 10 + 6 = 0", "Check x = 3: 3² - 5·3 + 6 = 9 - 15 + 6 = 0"}},
      {{3, -3}, 2, SolutionMethod::kSquare,
       {"1.     x² - 9 = 0", "Add 9 to both sides: x² = 9", "Take the square root of both sides: x = ±√9 = ±3",
        "x = 3 or x = -3", "Check x = 3: 3² - 9 = 9 - 9 = 0", "Check x = -3: (-3)² - 9 = 9 - 9 = 0"}},
      // Already a perfect square: nothing taken away to be added back.
      {{3, 3}, 1, SolutionMethod::kSquare,
       {"1.     x² - 6x + 9 = 0", "The left side is already a perfect square: (x - 3)² = 0",
        "Take the square root of both sides: x - 3 = 0", "Add 3 to both sides: x = 3 (a double root)",
        "Check x = 3: 3² - 6·3 + 9 = 9 - 18 + 9 = 0"}},
      {{3, 2, 4, -3}, 3, SolutionMethod::kSquare,
       {"1.     -6x² + x + 12 = 0", "Divide both sides by -6: x² - (1/6)x - 2 = 0",
        "Add 2 to both sides: x² - (1/6)x = 2", "Add (b/2)² = (-1/12)² = 1/144 to both sides:",
        "x² - (1/6)x + 1/144 = 2 + 1/144 = 289/144", "Write the left side as a square: (x - 1/12)² = 289/144",
        "Take the square root of both sides: x - 1/12 = ±√(289/144) = ±17/12", "Add 1/12 to both sides: x = 1/12 ± 17/12",
        "x = 1/12 + 17/12 = 3/2 or x = 1/12 - 17/12 = -4/3",
        "Check x = 3/2: -6·(3/2)² + 3/2 + 12 = -27/2 + 3/2 + 12 = 0",
        "Check x = -4/3: -6·(-4/3)² + (-4/3) + 12 = -32/3 - 4/3 + 12 = 0"}},
      // Complex roots: checked once, the conjugate noted.
      {{3, -2}, 4, SolutionMethod::kDefault,
       {"1.     x² - 6x + 13 = 0", "Subtract 13 from both sides: x² - 6x = -13",
        "Add (b/2)² = (-6/2)² = 9 to both sides: x² - 6x + 9 = -13 + 9 = -4", "Write the left side as a square: (x - 3)² = -4",
        "Take the square root of both sides: x - 3 = ±√(-4) = ±2i", "Add 3 to both sides: x = 3 ± 2i",
        "Check x = 3 + 2i (its conjugate 3 - 2i checks alike):",
        "(3 + 2i)² - 6·(3 + 2i) + 13 = 5 + 12i - 18 - 12i + 13 = 0"}},
      {{-4, 1}, 4, SolutionMethod::kFactor,
       {"1.     x² + 8x + 17 = 0", "Subtract 17 from both sides: x² + 8x = -17",
        "Add (b/2)² = (8/2)² = 16 to both sides: x² + 8x + 16 = -17 + 16 = -1", "Write the left side as a square: (x + 4)² = -1",
        "Take the square root of both sides: x + 4 = ±√(-1) = ±i", "Subtract 4 from both sides: x = -4 ± i",
        "Check x = -4 + i (its conjugate -4 - i checks alike):",
        "(-4 + i)² + 8·(-4 + i) + 17 = 15 - 8i - 32 + 8i + 17 = 0"}},
      // No x term: the root of the negative side is the answer.
      {{0, 2}, 4, SolutionMethod::kDefault,
       {"1.     x² + 4 = 0", "Subtract 4 from both sides: x² = -4", "Take the square root of both sides: x = ±√(-4) = ±2i",
        "Check x = 2i (its conjugate -2i checks alike): (2i)² + 4 = -4 + 4 = 0"}},
      {{3, -2}, 4, SolutionMethod::kFormula,
       {"1.     x² - 6x + 13 = 0", "Name the coefficients: a = 1, b = -6, c = 13",
        "The quadratic formula: x = (-b ± √(b² - 4ac))/(2a)",
        "The discriminant: b² - 4ac = (-6)² - 4·1·13 = 36 - 52 = -16", "Its square root: √(-16) = 4i",
        "Put them into the formula: x = (6 ± √(-16))/2 = (6 ± 4i)/2", "x = 3 ± 2i",
        "Check x = 3 + 2i (its conjugate 3 - 2i checks alike):",
        "(3 + 2i)² - 6·(3 + 2i) + 13 = 5 + 12i - 18 - 12i + 13 = 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.working.front());
    // The method comes from the case, and the printed key is compared with the working on the way,
    // so a wrong root shows as an exception before any text is compared.
    std::vector<std::string> working = WorkingOf(WorkedSolutionsJob(QuadraticJob({c.parts}, c.kind), c.method), 1);
    // Takes off all leading blanks, on the first line too. WorkingOf stops at an empty line, so
    // there is always a character left to find.
    for (std::string& line : working) line.erase(0, line.find_first_not_of(' '));
    EXPECT_EQ(working, c.working);
  }
}

// A system's cases: a1, b1, a2, b2 and the solution's parts as SystemsJob takes them, the
// root kind, the method and the working under the problem's number, each line without
// the working's indent.
struct SystemsCase {
  // Eight places, of which the last two are the denominators that only kind 2 needs. {2, 3, 4, -1,
  // 3, 2} is 2x + 3y and 4x - y with x = 3 and y = 2.
  std::array<int, 8> system;
  std::int16_t kind;
  SolutionMethod method;
  // The second equation is a line of the problem, not of the working, and keeps the blank that the
  // worksheet sets before a positive first coefficient.
  std::vector<std::string> working;
};

// Prints, works and reads back each case, then compares the lines in full.
void ExpectSystemsWorking(const std::vector<SystemsCase>& cases) {
  for (const SystemsCase& c : cases) {
    SCOPED_TRACE(c.working.front());
    std::vector<std::string> working = WorkingOf(WorkedSolutionsJob(SystemsJob({c.system}, c.kind), c.method), 1);
    for (std::size_t line = 1; line < working.size(); ++line) working[line].erase(0, 8);
    EXPECT_EQ(working, c.working);
  }
}

// Elimination has to say which equation is multiplied, by what and to what end, and then whether
// the equations are added or subtracted.
TEST(WorkedSolutions, SystemsEliminateSayingWhatEachEquationIsMultipliedByAndWhy) {
  // Terms made opposite are added and terms made equal are subtracted. For 2x + 3y = 12 and 4x - y
  // = 10 the second equation times 3 is 12x - 3y = 30; adding gives 14x = 42, so x = 3, and 4·3 -
  // y = 10 then gives y = 2. For 4x + 6y = 4 and 2x - 9y = 6 the second times 2 is 4x - 18y = 12,
  // and subtracting gives 24y = -8.
  ExpectSystemsWorking({
      // Multipliers of 1: the equations are subtracted as they stand.
      {{2, 3, 2, -1, 3, 2}, 1, SolutionMethod::kDefault,
       {" 1.      2x + 3y    = 12", " 2x - y    = 4",
        "Subtract the second equation from the first to eliminate x: 4y = 8", "Divide both sides by 4: y = 8/4 = 2",
        "Substitute y = 2 into the first equation: 2x + 3·2 = 12", "Subtract 6 from both sides: 2x = 6",
        "Divide both sides by 2: x = 6/2 = 3", "x = 3, y = 2", "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12",
        "Check in the second equation: 2·3 - 2 = 6 - 2 = 4"}},
      // Coefficients of 1 and -1: nothing to work out in the checks but the signs.
      {{1, 1, -1, 1, -2, 0}, 1, SolutionMethod::kElimination,
       {" 1.      x + y    = -2", "-x + y    = 2", "Add the equations to eliminate x: 2y = 0",
        "Divide both sides by 2: y = 0", "Substitute y = 0 into the first equation: x + 0 = -2", "x = -2, y = 0",
        "Check in the first equation: -2 + 0 = -2", "Check in the second equation: -(-2) + 0 = 2"}},
      // A constant of 0, and a multiplier of 1 on one side only.
      {{-1, 12, 2, 1, 12, 1}, 1, SolutionMethod::kElimination,
       {" 1.     -x + 12y    =  0", " 2x + y    = 25",
        "Multiply the first equation by 2 to make the x terms opposites:", "-2x + 24y = 0",
        "Add the equations to eliminate x: 25y = 25", "Divide both sides by 25: y = 25/25 = 1",
        "Substitute y = 1 into the first equation: -x + 12·1 = 0", "Subtract 12 from both sides: -x = -12",
        "Divide both sides by -1: x = -12/(-1) = 12", "x = 12, y = 1",
        "Check in the first equation: -12 + 12·1 = -12 + 12 = 0",
        "Check in the second equation: 2·12 + 1 = 24 + 1 = 25"}},
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kElimination,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10",
        "Multiply the second equation by 3 to make the y terms opposites:", "12x - 3y = 30",
        "Add the equations to eliminate y: 14x = 42", "Divide both sides by 14: x = 42/14 = 3",
        "Substitute x = 3 into the second equation: 4·3 - y = 10", "Subtract 12 from both sides: -y = -2",
        "Divide both sides by -1: y = -2/(-1) = 2", "x = 3, y = 2",
        "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12", "Check in the second equation: 4·3 - 2 = 12 - 2 = 10"}},
      {{4, 6, 2, -9, 3, -1, 2, 3}, 2, SolutionMethod::kDefault,
       {" 1.      4x + 6y    = 4", " 2x - 9y    = 6", "Multiply the second equation by 2 to make the x terms equal:",
        "4x - 18y = 12", "Subtract the second equation from the first to eliminate x: 24y = -8",
        "Divide both sides by 24: y = -8/24 = -1/3", "Substitute y = -1/3 into the second equation: 2x - 9·(-1/3) = 6",
        "Subtract 3 from both sides: 2x = 3", "Divide both sides by 2: x = 3/2", "x = 3/2, y = -1/3",
        "Check in the first equation: 4·(3/2) + 6·(-1/3) = 6 - 2 = 4",
        "Check in the second equation: 2·(3/2) - 9·(-1/3) = 3 + 3 = 6"}},
  });
}

// Substitution begins with a choice of which variable to isolate, and the cases fix that choice as
// well as the steps that follow it.
TEST(WorkedSolutions, SystemsSubstituteTheEasiestVariableIsolatedInSteps) {
  // A variable with coefficient 1 or -1 is taken even from the second equation, since isolating it
  // makes no fractions. From 4x - y = 10 comes y = 4x - 10; put into 2x + 3y = 12 this gives 2x +
  // 12x - 30 = 12, then 14x = 42 and x = 3. Where isolating means dividing, the fraction is
  // written as a bracketed coefficient, as in x = -(3/2)y + 6.
  ExpectSystemsWorking({
      // A coefficient of -1: its variable is the one isolated.
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kSubstitution,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10", "Solve the second equation for y:",
        "Subtract 4x from both sides: -y = -4x + 10", "Divide by -1: y = 4x - 10",
        "Substitute y = 4x - 10 into the first equation: 2x + 3(4x - 10) = 12", "Multiply out: 2x + 12x - 30 = 12",
        "Collect like terms: 14x - 30 = 12", "Add 30 to both sides: 14x = 42",
        "Divide both sides by 14: x = 42/14 = 3", "Then substitute x = 3 into y = 4x - 10: y = 4·3 - 10 = 12 - 10 = 2",
        "x = 3, y = 2", "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12",
        "Check in the second equation: 4·3 - 2 = 12 - 2 = 10"}},
      // A coefficient of 1 in the second equation, before the first's 2 and 3.
      {{3, 2, 1, 4, 2, -1}, 1, SolutionMethod::kSubstitution,
       {" 1.      3x + 2y    = 4", " x + 4y    = -2", "Solve the second equation for x:",
        "Subtract 4y from both sides: x = -4y - 2",
        "Substitute x = -4y - 2 into the first equation: 3(-4y - 2) + 2y = 4", "Multiply out: -12y - 6 + 2y = 4",
        "Collect like terms: -10y - 6 = 4", "Add 6 to both sides: -10y = 10",
        "Divide both sides by -10: y = 10/(-10) = -1",
        "Then substitute y = -1 into x = -4y - 2: x = -4·(-1) - 2 = 4 - 2 = 2", "x = 2, y = -1",
        "Check in the first equation: 3·2 + 2·(-1) = 6 - 2 = 4",
        "Check in the second equation: 2 + 4·(-1) = 2 - 4 = -2"}},
      // No 1 or -1: x from the first equation gives halves, the others thirds, quarters, fifths.
      {{2, 3, 4, 5, 3, 2}, 1, SolutionMethod::kSubstitution,
       {" 1.      2x + 3y    = 12", " 4x + 5y    = 22", "Solve the first equation for x:",
        "Subtract 3y from both sides: 2x = -3y + 12", "Divide by 2: x = -(3/2)y + 6",
        "Substitute x = -(3/2)y + 6 into the second equation:", "4(-(3/2)y + 6) + 5y = 22",
        "Multiply out: -6y + 24 + 5y = 22", "Collect like terms: -y + 24 = 22", "Subtract 24 from both sides: -y = -2",
        "Divide both sides by -1: y = -2/(-1) = 2", "Then substitute y = 2 into x = -(3/2)y + 6:",
        "x = -(3/2)·2 + 6 = -3 + 6 = 3", "x = 3, y = 2", "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12",
        "Check in the second equation: 4·3 + 5·2 = 12 + 10 = 22"}},
      {{4, 6, 2, -9, 3, -1, 2, 3}, 2, SolutionMethod::kSubstitution,
       {" 1.      4x + 6y    = 4", " 2x - 9y    = 6", "Solve the second equation for x:",
        "Add 9y to both sides: 2x = 9y + 6", "Divide by 2: x = (9/2)y + 3",
        "Substitute x = (9/2)y + 3 into the first equation:", "4((9/2)y + 3) + 6y = 4",
        "Multiply out: 18y + 12 + 6y = 4", "Collect like terms: 24y + 12 = 4", "Subtract 12 from both sides: 24y = -8",
        "Divide both sides by 24: y = -8/24 = -1/3", "Then substitute y = -1/3 into x = (9/2)y + 3:",
        "x = (9/2)·(-1/3) + 3 = -3/2 + 3 = 3/2", "x = 3/2, y = -1/3",
        "Check in the first equation: 4·(3/2) + 6·(-1/3) = 6 - 2 = 4",
        "Check in the second equation: 2·(3/2) - 9·(-1/3) = 3 + 3 = 6"}},
  });
}

// Cramer's rule is expected as three determinants, two quotients and the checks.
TEST(WorkedSolutions, SystemsByCramerWorkOutEachProductAndDivideByD) {
  // With the first case's numbers, D = 2·(-1) - 3·4 = -14, Dx = 12·(-1) - 3·10 = -42 and Dy = 2·10
  // - 12·4 = -28, so x = -42/(-14) = 3 and y = -28/(-14) = 2. In each product a negative factor is
  // bracketed, and subtracting a negative product is written as adding.
  ExpectSystemsWorking({
      {{2, 3, 4, -1, 3, 2}, 1, SolutionMethod::kCramer,
       {" 1.      2x + 3y    = 12", " 4x - y    = 10", "D = 2·(-1) - 3·4 = -2 - 12 = -14",
        "Dx = 12·(-1) - 3·10 = -12 - 30 = -42", "Dy = 2·10 - 12·4 = 20 - 48 = -28", "x = Dx/D = -42/(-14) = 3",
        "y = Dy/D = -28/(-14) = 2", "x = 3, y = 2", "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12",
        "Check in the second equation: 4·3 - 2 = 12 - 2 = 10"}},
      // D = 1: no division by 1.
      {{2, 1, 1, 1, 3, 2}, 1, SolutionMethod::kCramer,
       {" 1.      2x + y    = 8", " x + y    = 5", "D = 2·1 - 1·1 = 2 - 1 = 1", "Dx = 8·1 - 1·5 = 8 - 5 = 3",
        "Dy = 2·5 - 8·1 = 10 - 8 = 2", "x = Dx/D = 3", "y = Dy/D = 2", "x = 3, y = 2",
        "Check in the first equation: 2·3 + 2 = 6 + 2 = 8", "Check in the second equation: 3 + 2 = 5"}},
      // A constant of 0: its product is taken away as 0.
      {{1, -1, 1, 1, 2, 2}, 1, SolutionMethod::kCramer,
       {" 1.      x - y    =  0", " x + y    = 4", "D = 1·1 - (-1)·1 = 1 + 1 = 2", "Dx = 0·1 - (-1)·4 = 0 + 4 = 4",
        "Dy = 1·4 - 0·1 = 4 - 0 = 4", "x = Dx/D = 4/2 = 2", "y = Dy/D = 4/2 = 2", "x = 2, y = 2",
        "Check in the first equation: 2 - 2 = 0", "Check in the second equation: 2 + 2 = 4"}},
  });
}

// Each equation is multiplied by 10 or 100 first, so that its working is in whole numbers
// until the decimals of the solution; its checks are in the worksheet's own equations.
TEST(WorkedSolutions, DecimalSystemsClearTheirDecimalsFirst) {
  // The multiplier follows the equation's own constant, not the two places the worksheet prints.
  // -1.32 needs 100, but -11.80 is -11.8 and needs only 10, and 2.00 needs nothing. The multiplied
  // equations go into the elimination, as in 600x + 300y = -132, while the checks return to 6x +
  // 3y = -1.32.
  ExpectSystemsWorking({
      {{6, 3, -10, -19, -72, 100}, 3, SolutionMethod::kDefault,
       {" 1.      6x + 3y =    -1.32", "-10x - 19y =   -11.80",
        "Multiply the first equation by 100 to clear the decimals:", "600x + 300y = -132",
        "Multiply the second equation by 10 to clear the decimals:", "-100x - 190y = -118",
        "Multiply the second equation by 6 to make the x terms opposites:", "-600x - 1140y = -708",
        "Add the equations to eliminate x: -840y = -840", "Divide both sides by -840: y = -840/(-840) = 1",
        "Substitute y = 1 into the second equation: -100x - 190·1 = -118", "Add 190 to both sides: -100x = 72",
        "Divide both sides by -100: x = 72/(-100) = -0.72", "x = -0.72, y = 1",
        "Check in the first equation: 6·(-0.72) + 3·1 = -4.32 + 3 = -1.32",
        "Check in the second equation: -10·(-0.72) - 19·1 = 7.2 - 19 = -11.8"}},
      {{6, 3, -10, -19, -72, 100}, 3, SolutionMethod::kCramer,
       {" 1.      6x + 3y =    -1.32", "-10x - 19y =   -11.80",
        "Multiply the first equation by 100 to clear the decimals:", "600x + 300y = -132",
        "Multiply the second equation by 10 to clear the decimals:", "-100x - 190y = -118",
        "D = 600·(-190) - 300·(-100) = -114000 + 30000 = -84000",
        "Dx = (-132)·(-190) - 300·(-118) = 25080 + 35400 = 60480",
        "Dy = 600·(-118) - (-132)·(-100) = -70800 - 13200 = -84000", "x = Dx/D = 60480/(-84000) = -0.72",
        "y = Dy/D = -84000/(-84000) = 1", "x = -0.72, y = 1",
        "Check in the first equation: 6·(-0.72) + 3·1 = -4.32 + 3 = -1.32",
        "Check in the second equation: -10·(-0.72) - 19·1 = 7.2 - 19 = -11.8"}},
      // An equation whose constant is whole keeps its numbers.
      {{1, 1, 2, -1, 150, 50}, 3, SolutionMethod::kSubstitution,
       {" 1.      x + y =     2.00", " 2x - y =     2.50",
        "Multiply the second equation by 10 to clear the decimals: 20x - 10y = 25", "Solve the first equation for x:",
        "Subtract y from both sides: x = -y + 2",
        "Substitute x = -y + 2 into the second equation: 20(-y + 2) - 10y = 25", "Multiply out: -20y + 40 - 10y = 25",
        "Collect like terms: -30y + 40 = 25", "Subtract 40 from both sides: -30y = -15",
        "Divide both sides by -30: y = -15/(-30) = 0.5", "Then substitute y = 0.5 into x = -y + 2: x = -0.5 + 2 = 1.5",
        "x = 1.5, y = 0.5", "Check in the first equation: 1.5 + 0.5 = 2",
        "Check in the second equation: 2·1.5 - 0.5 = 3 - 0.5 = 2.5"}},
      // Every variable isolated gives thirds, sixths or sevenths, which have no decimals:
      // the substitution is in fractions alone, each value it finds given as a decimal too.
      {{3, 7, 6, -7, 50, 20}, 3, SolutionMethod::kSubstitution,
       {" 1.      3x + 7y =     2.90", " 6x - 7y =     1.60",
        "Multiply the first equation by 10 to clear the decimals: 30x + 70y = 29",
        "Multiply the second equation by 10 to clear the decimals: 60x - 70y = 16", "Solve the second equation for x:",
        "Add 70y to both sides: 60x = 70y + 16", "Divide by 60: x = (7/6)y + 4/15",
        "Substitute x = (7/6)y + 4/15 into the first equation:", "30((7/6)y + 4/15) + 70y = 29",
        "Multiply out: 35y + 8 + 70y = 29", "Collect like terms: 105y + 8 = 29",
        "Subtract 8 from both sides: 105y = 21", "Divide both sides by 105: y = 21/105 = 1/5 = 0.2",
        "Then substitute y = 1/5 into x = (7/6)y + 4/15:", "x = (7/6)·(1/5) + 4/15 = 7/30 + 4/15 = 1/2 = 0.5",
        "x = 0.5, y = 0.2", "Check in the first equation: 3·0.5 + 7·0.2 = 1.5 + 1.4 = 2.9",
        "Check in the second equation: 6·0.5 - 7·0.2 = 3 - 1.4 = 1.6"}},
  });
}

TEST(WorkedSolutions, HeadEveryPageWithTheTitleSolutionsAndTheSheetAndSplitNoProblem) {
  std::vector<LinearProblem> problems;
  // Different problems, so that their workings differ in length. The coefficient 1 + i % 7 runs
  // from 1 to 7 and is never 0, which the equation could not be solved with; the first is 2x - 1 =
  // 2.
  for (int i = 1; i <= 100; ++i) problems.push_back({1 + i % 7, -i, i % 5 + 1});
  const std::string solutions = WorkedSolutionsJob(LinearJob(problems, kFractionalRoots), SolutionMethod::kDefault);
  const auto pages = PrintedLines(solutions);
  // Three pages at least, so that one continuation page is followed by another. An ASSERT, because
  // the lines below index into the pages and must not run without them.
  ASSERT_GT(pages.size(), 2u);
  // Centred as the key's title is.
  EXPECT_EQ(pages[0][5], std::string(16, ' ') + "LINEAR EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS");
  // The number's own leading blank makes the second blank after the sign.
  EXPECT_EQ(pages[0][7], "SHEET #  537");
  // The number of the problem looked for next. It moves on only when that number is found, so a
  // problem that is missing or out of order leaves it behind and fails the count at the end.
  int next = 1;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    if (page > 0) {
      // A continuation page has the title and the sheet number on one line, unlike the first
      // page's taller heading.
      EXPECT_EQ(pages[page][1], "LINEAR EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS         SHEET #  537");
    }
    EXPECT_LE(pages[page].size(), 62u);
    for (std::size_t at = 0; at < pages[page].size(); ++at) {
      const std::string start = " " + std::to_string(next) + ".";
      if (pages[page][at].substr(0, start.size()) != start) continue;
      ++next;
      // The working ends on the page it starts on, with the blank line after it.
      while (at < pages[page].size() && !pages[page][at].empty()) ++at;
      // The walk above stops at an empty line or runs off the page. Stopping short of the page's
      // size means that the blank line was there, so the working was not cut by a page break.
      EXPECT_LT(at, pages[page].size());
    }
  }
  // 101 after 100 problems found in order.
  EXPECT_EQ(next, 101);
  // Seven bytes: escape, "(10U", carriage return and line feed. The symbol set has to be chosen
  // before the first text is printed.
  EXPECT_EQ(solutions.substr(0, 7), "\x1B(10U\r\n");
  // The last ten bytes are a form feed on its line and the closing command. That command is taken
  // over from the job that was read, and LinearJob closes with the same symbol set that the
  // solutions open with.
  EXPECT_EQ(solutions.substr(solutions.size() - 10), "\f\r\n\x1B(10U\r\n");
}

// Compares whole solutions jobs byte for byte, with headings, page breaks and printer commands,
// which the tests of single problems do not look at.
TEST(WorkedSolutions, OfGoldenJobsMatchTheirReviewedGoldenFiles) {
  struct Case {
    const char* job;
    SolutionMethod method;
    // The name carries the method where one is chosen: one quadratic job is worked both by default
    // and by formula and needs two expected files.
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
    // Both names are given without their ending, which is added here.
    testing_support::ExpectSameAsGolden(WorkedSolutionsJob(testing_support::GoldenJob(std::string(c.job) + ".prn"), c.method),
                                        std::string(c.solutions) + ".prn");
  }
}

// Shows that nothing carries over from one job to the next: the same linear job comes first and
// last and has to give the same bytes both times, with its page count starting anew.
TEST(WorkedSolutions, OfJobsOneAfterTheOtherFollowOneAnother) {
  const std::string linear = testing_support::GoldenJob("linear-kind1-level1-2.prn");
  const std::string quadratic = testing_support::GoldenJob("quadratic-kind4-level4-24.prn");
  // Together the three jobs must give just what each gives alone, joined in the same order with
  // nothing between them.
  EXPECT_EQ(WorkedSolutionsJob(linear + quadratic + linear, SolutionMethod::kDefault),
            WorkedSolutionsJob(linear, SolutionMethod::kDefault) + WorkedSolutionsJob(quadratic, SolutionMethod::kDefault) +
                WorkedSolutionsJob(linear, SolutionMethod::kDefault));
  // The first job is whole and is worked before the second proves to be cut short.
  // WorkedSolutionsJob still throws for the lot, so its caller gets no partial result.
  EXPECT_THROW(WorkedSolutionsJob(linear + quadratic.substr(0, 400), SolutionMethod::kDefault), SolutionsError);
}

// Changes one answer in the printed key and expects the job to be refused, with the sheet, the
// problem and both answers in the message.
TEST(WorkedSolutions, RefuseAKeyThatDisagreesNamingTheSheetAndProblem) {
  struct Case {
    std::string job;
    const char* from;
    const char* to;
    // The beginning of the message; the rest is not compared, so a case may stop before the part
    // that does not matter to it.
    const char* message;
  };
  // Whole and decimal roots in one job: 4, 17/7, 4 and 1/5. The blank after "x =  4 " in the cases
  // ends the number, so the text cannot match the start of a longer one.
  const std::string linear = LinearJob({{3, -5, 7}, {7, -10, 7}, {2, 1, 9}, {5, 0, 1}}, kDecimalRoots);
  // The roots are 2 ± 3i and 3 ± 2i, two answers a problem. Only one of the pair is changed each
  // time, so both have to be compared.
  const std::string quadratic = QuadraticJob({{2, 3}, {3, -2}}, 4);
  const std::string fractions = QuadraticJob({{3, 2, 4, -3}, {1, 2, 1, 2}}, 3);
  // Of kind 2, where SystemsJob divides by the denominators; the whole solution 3, 2 therefore
  // gives them as 1, 1.
  const std::string systems = SystemsJob({{2, 3, 4, -1, 3, 2, 1, 1}, {4, 6, 2, -9, 3, -1, 2, 3}}, 2);
  // The key's answers are quoted as printed, with the two blanks of "x =  5", while the working
  // writes "x = 4" its own way. An answer changed in its last digit alone, 2.428571 to 2.428572,
  // is refused too, and an answer that cannot be read, "x =  y ", still names its problem.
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
      // Reached only if nothing was thrown. It reports the changed answer and lets the other cases
      // run.
      ADD_FAILURE() << c.to;
    } catch (const SolutionsError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
      // KeyDisagrees joins several answers with commas, and the message has to stay on one line.
      EXPECT_EQ(message.find('\n'), std::string::npos);
    }
  }
}

// Covers input that is no job, jobs that stop early, an equation that cannot be read, and methods
// that belong to another worksheet.
TEST(WorkedSolutions, RefuseWhatIsNoWholeWorksheetJobAndMethodsNotForIt) {
  const std::string job = LinearJob({{3, -5, 7}, {7, -10, 7}}, kIntegerRoots);
  // Where the key's heading starts, so that a cut can be placed before it.
  const std::size_t key = job.find("ANSWER KEY");
  struct Case {
    std::string job;
    SolutionMethod method;
    const char* message;
  };
  // The cuts fall at different stages: before the key's heading, inside the closing sequence with
  // just 3 bytes gone, and before the last "2." in the job. The last two cases are whole jobs with
  // the wrong method: kFactor is for quadratics and kCramer for systems, and a linear job takes
  // neither.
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
      // Compares only as many characters as the case gives, and shows the full message if they
      // differ.
      EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.message).size()), c.message) << error.what();
    }
  }
}

// Every worksheet, kind, level and method: each step of the working exactly true at the
// roots, and the last step the key's answer, as a reader of the working apart from the
// solver reads them.
TEST(WorkedSolutions, OfGeneratedJobsHoldAtTheRootsAndEndOnTheKey) {
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    // Linear worksheets have no other way than the default, so this list stands for them.
    std::vector<SolutionMethod> methods = {SolutionMethod::kDefault};
    // kFactor is not run here, as the default already factors quadratics, or completes the square
    // for complex roots. kElimination is left out below on the same ground, being the default for
    // systems.
    if (worksheet.worksheet == WorksheetName::kQuadratic) methods = {SolutionMethod::kDefault, SolutionMethod::kFormula, SolutionMethod::kSquare};
    if (worksheet.worksheet == WorksheetName::kSystems) methods = {SolutionMethod::kDefault, SolutionMethod::kSubstitution, SolutionMethod::kCramer};
    // Kinds count from 1 up to and including the number of kinds, as in the jobs themselves.
    for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
      const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == kDecimalSystems;
      for (int level = 1; level <= worksheet.levels; ++level) {
        // Only decimal systems have a choice of decimal places and are run with 1 and with 2. The
        // others run once with 0. Both branches build a vector of the same type, so that the
        // conditional gives one range to loop over.
        for (const std::int16_t places : decimal_systems ? std::vector<std::int16_t>{1, 2} : std::vector<std::int16_t>{0}) {
          ClassSetChoices choices;
          choices.worksheet = worksheet.worksheet;
          choices.kind = static_cast<std::int16_t>(kind);
          choices.level = static_cast<std::int16_t>(level);
          choices.places = places;
          // 100 problems in each of 3 versions makes 300 problems for one kind, level and choice
          // of places, and each is worked by every method in the list.
          choices.problems = 100;
          choices.versions = 3;
          // Written out rather than drawn, so that the test asks for the same class set on each
          // run.
          choices.seed = {9, 41, 17, 52};
          // Each version is checked as it is handed over, so the test need not keep the jobs.
          MakeClassSet(choices, [&](const ClassVersion& version) {
            for (const SolutionMethod method : methods) {
              // The loops make many combinations, and the trace tells which one failed. The method
              // appears as its number in the enum, where 0 is kDefault.
              SCOPED_TRACE(std::string(worksheet.name) + " kind " + std::to_string(kind) + " level " +
                           std::to_string(level) + " places " + std::to_string(places) + " sheet " +
                           version.sheet_number + " method " + std::to_string(static_cast<int>(method)));
              // Declared outside the macro below, whose statement runs in a block of its own, so
              // that the result can still be used after it.
              std::string solutions;
              // This first holds the key to the working, as a disagreement throws. A failed ASSERT
              // returns from the lambda alone: this version's other methods are skipped, but the
              // next versions and kinds still run.
              ASSERT_NO_THROW(solutions = WorkedSolutionsJob(version.job, method));
              // The checker gives back the faults it found as text, so an empty list is a pass and
              // a failure prints what was wrong.
              EXPECT_EQ(testing_support::CheckWorkedSolutions(solutions, version.job), std::vector<std::string>{});
            }
          });
        }
      }
    }
  }
}

// The names a user may give have to match exactly; anything else gives nothing rather than a
// default.
TEST(SolutionMethod, IsNamedAsTheOptionNamesIt) {
  EXPECT_EQ(SolutionMethodNamed("factor"), SolutionMethod::kFactor);
  EXPECT_EQ(SolutionMethodNamed("cramer"), SolutionMethod::kCramer);
  EXPECT_EQ(SolutionMethodNamed("substitution"), SolutionMethod::kSubstitution);
  // Capitals count: the comparison is of the plain bytes.
  EXPECT_EQ(SolutionMethodNamed("Factor"), std::nullopt);
  // MethodName can write "default", but it is no name to choose by; leaving the method out is what
  // kDefault stands for.
  EXPECT_EQ(SolutionMethodNamed("default"), std::nullopt);
  EXPECT_TRUE(IsQuadraticMethod(SolutionMethod::kSquare));
  EXPECT_FALSE(IsQuadraticMethod(SolutionMethod::kElimination));
  EXPECT_TRUE(IsSystemsMethod(SolutionMethod::kCramer));
  // kDefault belongs to neither group, so a check of method against worksheet has to let it pass
  // before asking these functions.
  EXPECT_FALSE(IsSystemsMethod(SolutionMethod::kDefault));
}

}  // namespace
}  // namespace quorvane
