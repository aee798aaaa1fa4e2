/*
 * Checks the quadratic generator and the text made from its results, for all four root kinds. The
 * text tests feed fixed coefficients or root parts and compare whole strings. The generator test
 * works the other way round: it draws problems from seeded pools and puts the stored root parts
 * back into the stored coefficients. The preview test pins exact strings, so it depends on the
 * seed and on how many numbers are drawn, and in which order.
 */
#include "quadratic/quadratic_problems.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvane {
namespace {

TEST(QuadraticProblemText, DropsOnesAndAZeroXTerm) {
  // Byte 0xFD is the superscript two of code page 437. A coefficient of 1 is not written, so 1,
  // -5, 6 starts with a bare x.
  EXPECT_EQ(QuadraticProblemText(1, -5, 6), "x\xFD - 5x + 6 = 0");
  EXPECT_EQ(QuadraticProblemText(-6, 1, 12), "-6x\xFD + x + 12 = 0");
  EXPECT_EQ(QuadraticProblemText(4, 0, -1), "4x\xFD - 1 = 0");
  EXPECT_EQ(QuadraticProblemText(-1, -1, -30), "-x\xFD - x - 30 = 0");
}

// The lead is one character wide, a blank or a minus sign, so a = 1 gives " x" and a = -2 gives
// "-2x". The middle term depends on the kind: for b = 1 the integer kind writes "1x" and the
// fractional kind "x", while for b = 0 both keep a zero term, the fractional one with a second
// blank before it.
TEST(QuadraticPreviewText, KeepsABlankLeadAndWritesOnesAndZeroesByKind) {
  EXPECT_EQ(QuadraticPreviewText(1, -5, 6, kWholeQuadraticRoots), " x\xFD - 5x + 6 = 0");
  EXPECT_EQ(QuadraticPreviewText(1, 1, -6, kIntegerQuadraticRoots), " x\xFD + 1x - 6 = 0");
  EXPECT_EQ(QuadraticPreviewText(1, 0, -9, kIntegerQuadraticRoots), " x\xFD + 0x - 9 = 0");
  EXPECT_EQ(QuadraticPreviewText(-2, 1, 3, kFractionalQuadraticRoots), "-2x\xFD + x + 3 = 0");
  EXPECT_EQ(QuadraticPreviewText(4, 0, -1, kFractionalQuadraticRoots), " 4x\xFD +  0x - 1 = 0");
  EXPECT_EQ(QuadraticPreviewText(1, -6, 13, kComplexQuadraticRoots), " x\xFD - 6x + 13 = 0");
}

// Problems are numbered from 1, so the parts go to index 1, the number that the caller asks for. A
// list shorter than four leaves the other parts zero.
QuadraticProblems OneProblem(std::array<float, 4> parts) {
  QuadraticProblems problems(2);
  problems.Parts[1] = parts;
  return problems;
}

TEST(QuadraticKeyAnswerText, WritesEachRootInTheFormOfItsKindAndColumn) {
  struct Case {
    std::array<float, 4> parts;
    std::int16_t kind;
    int line;
    KeyColumn column;
    const char* text;
  };
  // Fractional parts are numerator and denominator of each root: 4, 2, 6, 4 reduces to 2 and 3/2,
  // and in 1, -4 the sign moves up to give -1/4. Complex parts are the real and the imaginary one;
  // the first answer line takes the plus sign and the second the minus, so a stored -2 still gives
  // "3 + 2i" first.
  const Case cases[] = {
      {{3, -2}, kIntegerQuadraticRoots, 1, KeyColumn::kLeft, "x = 3 "},
      {{3, -2}, kIntegerQuadraticRoots, 2, KeyColumn::kRight, "x =-2 "},
      {{3, 2, -1, 4}, kFractionalQuadraticRoots, 1, KeyColumn::kLeft, "x =  3/2"},
      {{3, 2, -1, 4}, kFractionalQuadraticRoots, 1, KeyColumn::kRight, "x = 3/2"},
      {{3, 2, -1, 4}, kFractionalQuadraticRoots, 2, KeyColumn::kLeft, "x = -1/4"},
      {{3, 2, 1, -4}, kFractionalQuadraticRoots, 2, KeyColumn::kRight, "x = -1/4"},
      {{4, 2, 6, 4}, kFractionalQuadraticRoots, 1, KeyColumn::kLeft, "x =  2 "},
      {{4, 2, 6, 4}, kFractionalQuadraticRoots, 2, KeyColumn::kRight, "x = 3/2"},
      {{3, -2}, kComplexQuadraticRoots, 1, KeyColumn::kLeft, "x =  3 + 2i"},
      {{3, -2}, kComplexQuadraticRoots, 2, KeyColumn::kLeft, "x =  3 - 2i"},
      {{-4, 1}, kComplexQuadraticRoots, 1, KeyColumn::kRight, "x = -4 + i"},
      {{-4, 1}, kComplexQuadraticRoots, 2, KeyColumn::kRight, "x = -4 - i"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuadraticKeyAnswerText(OneProblem(c.parts), 1, c.line, c.kind, c.column), c.text) << c.text;
  }
}

TEST(GenerateQuadraticProblem, BuildsEachEquationBackwardsFromItsRoots) {
  for (std::int16_t kind = kWholeQuadraticRoots; kind <= kComplexQuadraticRoots; ++kind) {
    for (std::int16_t level = 1; level <= 5; ++level) {
      const auto range = static_cast<std::int16_t>(10 * level);
      RandomGenerator random;
      // Fixed clock values make the draws repeatable, with a different seed for each kind and
      // level.
      random.ReseedFromClock({11, kind, level, 0});
      RootPools pools;
      // The pools are filled once and then serve all 100 problems of this kind and level.
      FillRootPools(random, kind, range, pools);
      QuadraticCoefficients quad;
      QuadraticProblems problems(100);
      for (int i = 1; i <= 100; ++i) {
        GenerateQuadraticProblem(random, pools, i, kind, quad, problems);
        const float a = problems.QuadCoefA[i], b = problems.QuadCoefB[i], c = problems.QuadCoefC[i];
        if (kind == kFractionalQuadraticRoots) {
          const float p1 = problems.RootParts(i, 1), q1 = problems.RootParts(i, 2);
          const float p2 = problems.RootParts(i, 3), q2 = problems.RootParts(i, 4);
          ASSERT_TRUE(p1 >= 1 && p1 <= range && q1 >= 1 && q1 <= 2 * level);
          ASSERT_TRUE(std::fabs(p2) >= 1 && std::fabs(p2) <= range && std::fabs(q2) >= 1 && std::fabs(q2) <= 2 * level);
          // This is the equation at x = p/q multiplied by q squared, which avoids division and
          // lets the test compare with exactly 0. For 8, -10, -3 and the root 3/2 it is 72 - 60 -
          // 12 = 0.
          ASSERT_EQ(a * p1 * p1 + b * p1 * q1 + c * q1 * q1, 0);
          ASSERT_EQ(a * p2 * p2 + b * p2 * q2 + c * q2 * q2, 0);
        } else if (kind == kComplexQuadraticRoots) {
          const float re = problems.RootParts(i, 1), im = problems.RootParts(i, 2);
          ASSERT_TRUE(re != 0 && im != 0 && std::fabs(re) <= range && std::fabs(im) <= range);
          ASSERT_EQ(a, 1);
          // The roots re + im i and re - im i have the sum 2 re and the product re squared plus im
          // squared: 3 and 2 give b = -6 and c = 13.
          ASSERT_EQ(b, -2 * re);
          ASSERT_EQ(c, re * re + im * im);
        } else {
          const float r1 = problems.RootParts(i, 1), r2 = problems.RootParts(i, 2);
          if (kind == kWholeQuadraticRoots) {
            ASSERT_TRUE(r1 >= 1 && r2 >= 1);
          }
          ASSERT_TRUE(r1 != 0 && r2 != 0 && std::fabs(r1) <= range && std::fabs(r2) <= range);
          ASSERT_EQ(a, 1);
          ASSERT_EQ(r1 * r1 + b * r1 + c, 0);
          ASSERT_EQ(r2 * r2 + b * r2 + c, 0);
        }
      }
    }
  }
}

TEST(DrawQuadraticPreview, ShowsTheSampleWithItsRootsAndLeavesMagnitudes) {
  struct Case {
    std::int16_t kind;
    const char* equation;
    const char* answer;
  };
  // The expected roots and equations agree: 29 and 20 give the sum 49 and the product 580. The
  // fractional sample keeps its common factor, as 5, -165, 580 is 5 times 1, -33, 116, with the
  // roots 29 and 4.
  const Case cases[] = {
      {kWholeQuadraticRoots, " x\xFD - 49x + 580 = 0", "x = 29  or  20 "},
      {kIntegerQuadraticRoots, " x\xFD + 5x - 696 = 0", "x =-29  or  24 "},
      {kFractionalQuadraticRoots, " 5x\xFD - 165x + 580 = 0", "x =  29  or   4"},
      {kComplexQuadraticRoots, " x\xFD + 58x + 1417 = 0", "x = (-29 + 24i)  or (-29 - 24i)"},
  };
  for (const Case& c : cases) {
    RandomGenerator random;
    random.ReseedFromClock({8, 30, 0, 0});
    QuadraticCoefficients quad;
    const QuadraticPreview preview = DrawQuadraticPreview(random, c.kind, 30, quad);
    EXPECT_EQ(preview.equation, c.equation) << c.kind;
    EXPECT_EQ(preview.answer, c.answer) << c.kind;
    // The signs appear in the equation text only; the coefficients left in quad are magnitudes,
    // even where the text shows -165x.
    EXPECT_GE(quad.QuadA, 0);
    EXPECT_GE(quad.QuadB, 0);
    EXPECT_GE(quad.QuadC, 0);
  }
}

}  // namespace
}  // namespace quorvane
