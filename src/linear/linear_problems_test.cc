/*
 * Checks the text and the random draws of linear problems with no console or printer involved. The
 * text tests pass one hand-built problem through the two string functions and compare whole
 * strings, blanks included. The drawing tests fill the pools from a generator and check ranges,
 * draw order and root kinds. The order test relies on two new generators giving the same sequence.
 */
#include "linear/linear_problems.h"

#include <gtest/gtest.h>

#include <cmath>


namespace quorvane {
namespace {

// The problem goes to index 1, as entry 0 is not a problem. The default denominator of 0 is for
// the kinds that print RootValue alone.
LinearProblems OneProblem(float a, float b, float c, float root, float denominator = 0) {
  LinearProblems problems(2);
  problems.CoefA[1] = a;
  problems.CoefB[1] = b;
  problems.CoefC[1] = c;
  problems.RootValue[1] = root;
  problems.RootDenominator[1] = denominator;
  return problems;
}

TEST(LinearProblemText, WritesSignsAndLeavesOutACoefficientOfOne) {
  EXPECT_EQ(LinearProblemText(OneProblem(3, -5, 7, 0), 1), "3x - 5 = 7");
  EXPECT_EQ(LinearProblemText(OneProblem(-1, 12, -4, 0), 1), "-x + 12 = -4");
  EXPECT_EQ(LinearProblemText(OneProblem(1, 1, 1, 0), 1), "x + 1 = 1");
  EXPECT_EQ(LinearProblemText(OneProblem(-50, -1, 50, 0), 1), "-50x - 1 = 50");
}

TEST(LinearAnswerText, PrintsTheRootOrTheReducedFraction) {
  struct Case {
    float root, denominator;
    std::int16_t kind;
    const char* text;
  };
  // A root of 0 or more has a blank where the minus sign would stand. Fractions go in unreduced:
  // 6/8 prints as 3/4, 5/-2 moves its minus to the front, -6/-8 loses both, and 14/2 drops the
  // denominator of 1.
  const Case cases[] = {
      {4, 0, kWholeRoots, "x =  4 "},          {-3, 0, kIntegerRoots, "x = -3 "},
      {0, 0, kIntegerRoots, "x =  0 "},        {2.5f, 0, kDecimalRoots, "x =  2.5 "},
      {-1.0f / 3, 0, kDecimalRoots, "x = -.3333333 "}, {35.0f / 3, 0, kDecimalRoots, "x =  11.66667 "},
      {6, 8, kFractionalRoots, "x =  3/4"},     {-5, 2, kFractionalRoots, "x = -5/2"},
      {5, -2, kFractionalRoots, "x = -5/2"},    {-6, -8, kFractionalRoots, "x =  3/4"},
      {14, 2, kFractionalRoots, "x =  7"},      {-14, 7, kFractionalRoots, "x = -2"},
      {0, -9, kFractionalRoots, "x =  0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinearAnswerText(OneProblem(1, 1, 1, c.root, c.denominator), 1, c.kind), c.text)
        << c.root << "/" << c.denominator;
  }
}

TEST(FillCoefficientPools, DrawsMagnitudesInRangeAndASignedPoolB) {
  for (std::int16_t level = 1; level <= 5; ++level) {
    RandomGenerator random;
    random.ReseedFromClock({10, level, 0, 0});
    CoefficientPools pools;
    FillCoefficientPools(random, static_cast<std::int16_t>(10 * level), pools);
    // The sign of entry j comes from RandomInt(j), odd meaning minus, so entry 1 is negative
    // whatever the seed.
    EXPECT_LT(pools.PoolB[1], 0) << "RandomInt(1) is always 1";
    int negative = 0;
    for (int j = 1; j <= 100; ++j) {
      EXPECT_GE(pools.PoolA[j], 1);
      EXPECT_LE(pools.PoolA[j], 10 * level);
      EXPECT_GE(pools.PoolC[j], 1);
      EXPECT_LE(pools.PoolC[j], 10 * level);
      EXPECT_GE(std::abs(pools.PoolB[j]), 1);
      EXPECT_LE(std::abs(pools.PoolB[j]), 10 * level);
      negative += pools.PoolB[j] < 0;
    }
    EXPECT_GT(negative, 25);
    EXPECT_LT(negative, 75);
  }
}

TEST(FillCoefficientPools, DrawsEachEntryInTheOrderAThenBWithItsSignThenC) {
  // The reference replays the draws one by one, so an extra or misplaced draw in the pools throws
  // off the comparisons after it.
  RandomGenerator random, reference;
  CoefficientPools pools;
  FillCoefficientPools(random, 30, pools);
  for (int j = 1; j <= 100; ++j) {
    EXPECT_EQ(pools.PoolA[j], reference.RandomInt(30));
    // The magnitude needs its own statement: inside the conditional below, the sign's RandomInt
    // would run first and swap the two draws.
    const float magnitude = reference.RandomInt(30);
    EXPECT_EQ(pools.PoolB[j], reference.RandomInt(static_cast<std::int16_t>(j)) % 2 ? -magnitude : magnitude);
    EXPECT_EQ(pools.PoolC[j], reference.RandomInt(30));
  }
}

TEST(GenerateLinearProblem, GivesRootsOfTheChosenKind) {
  RandomGenerator random;
  CoefficientPools pools;
  FillCoefficientPools(random, 50, pools);
  bool zero_integer_root = false, whole_decimal_root = false;
  for (std::int16_t kind = kWholeRoots; kind <= kDecimalRoots; ++kind) {
    LinearProblems problems(400);
    for (int i = 1; i <= 400; ++i) {
      GenerateLinearProblem(random, pools, i, kind, problems);
      const float a = problems.CoefA[i], b = problems.CoefB[i], c = problems.CoefC[i];
      ASSERT_NE(a, 0);
      const float root = problems.RootValue[i];
      if (kind == kWholeRoots) {
        ASSERT_TRUE(a > 0 && c > 0);
        ASSERT_GE(root, 1);
        ASSERT_EQ(root, std::floor(root));
      }
      if (kind == kIntegerRoots) {
        ASSERT_EQ(root, std::floor(root));
        zero_integer_root |= root == 0;
      }
      if (kind == kFractionalRoots) {
        // The fraction is stored unreduced: 3x - 5 = 7 would hold 12 over 3, and the 4 appears
        // only in the answer text.
        ASSERT_EQ(root, c - b);
        ASSERT_EQ(problems.RootDenominator[i], a);
      }
      if (kind == kDecimalRoots) {
        ASSERT_GT(a, 0);
        ASSERT_EQ(root, (c - b) / a);
        whole_decimal_root |= root == std::floor(root);
      }
    }
    // A count of 400 allocates entries 0 to 402; drawing problem i must leave those outside 1 to
    // 400 alone.
    EXPECT_EQ(problems.CoefA[0], 0);
    EXPECT_EQ(problems.CoefA[401], 0);
    EXPECT_EQ(problems.CoefA[402], 0);
  }
  EXPECT_TRUE(zero_integer_root);
  EXPECT_TRUE(whole_decimal_root);
}

// A whole root may be 0 in the preview; its digits carry no sign blank.
TEST(DrawLinearPreview, WritesAZeroWholeRootAsItsDigit) {
  RandomGenerator random;
  random.ReseedFromClock({8, 30, 0, 0});
  const LinearPreview preview = DrawLinearPreview(random, kWholeRoots, 10);
  EXPECT_EQ(preview.left_side + preview.right_side, " 2x + 8 =  8");
  EXPECT_EQ(preview.answer, "x = 0");
}

}  // namespace
}  // namespace quorvane
