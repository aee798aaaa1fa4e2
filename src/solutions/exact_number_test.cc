/*
 * Checks exact rationals through construction, arithmetic, reading, writing, rounding and square
 * roots. Most cases lean on equality, which compares numerator and denominator one by one, so two
 * values match just when both were brought to the same lowest terms. Arithmetic that can't be held
 * must throw SolutionsError, while text that can't be read and values without a rational root give
 * an empty optional.
 */
#include "solutions/exact_number.h"

#include <gtest/gtest.h>

#include "solutions/solutions.h"

namespace quorvane {
namespace {

TEST(ExactRational, KeepsLowestTermsWithThePositiveDenominator) {
  EXPECT_EQ(ExactRational::Of(6, -4), ExactRational::Of(-3, 2));
  EXPECT_EQ(ExactRational::Of(6, -4).denominator(), 2);
  // Zero has to come out as 0/1, the form the integer constructor gives, or equality would tell
  // the two zeros apart.
  EXPECT_EQ(ExactRational::Of(0, -7), ExactRational(0));
  EXPECT_EQ(ExactRational::Of(1, 6) + ExactRational::Of(1, 3), ExactRational::Of(1, 2));
  EXPECT_EQ(ExactRational::Of(-3, 4) * ExactRational::Of(8, 9), ExactRational::Of(-2, 3));
  EXPECT_EQ(ExactRational(5) / ExactRational(-15), ExactRational::Of(-1, 3));
  EXPECT_TRUE(ExactRational::Of(-1, 2) < ExactRational::Of(1, 3));
}

TEST(ExactRational, RefusesWhatWouldLeaveSixtyFourBitsOrDivideByZero) {
  // This is 2^62, the smallest value whose double, 2^63, is one past INT64_MAX.
  const ExactRational large(INT64_MAX / 2 + 1);
  EXPECT_THROW(large + large, SolutionsError);
  EXPECT_THROW(large * ExactRational(3), SolutionsError);
  // The denominators are neighbours and share no factor, so the sum's denominator is their
  // product, near 2^126, and no reduction brings it back into range.
  EXPECT_THROW(ExactRational::Of(1, INT64_MAX) + ExactRational::Of(1, INT64_MAX - 1), SolutionsError);
  EXPECT_THROW(ExactRational(1) / ExactRational(0), SolutionsError);
  EXPECT_THROW(ExactRational::Of(1, 0), SolutionsError);
}

TEST(ExactRational, ReadsTheNumbersOfWorksheetsAndKeys) {
  struct Case {
    const char* text;
    std::optional<ExactRational> value;
  };
  // A leading point is read but a trailing one is not, and "3/0" gives nothing here although Of
  // throws on a zero denominator.
  const Case cases[] = {
      {"12", ExactRational(12)},        {"-3/4", ExactRational::Of(-3, 4)}, {"-.72", ExactRational::Of(-18, 25)},
      {"2.428571", ExactRational::Of(2428571, 1000000)}, {"0.50", ExactRational::Of(1, 2)},
      {"4/2", ExactRational(2)},        {"", std::nullopt},                 {"-", std::nullopt},
      {"3/0", std::nullopt},            {"1.", std::nullopt},               {"x", std::nullopt},
      {"+3", std::nullopt},             {"3 /4", std::nullopt},             {"1.2.3", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseExactRational(c.text), c.value) << c.text;
}

TEST(ExactRational, WritesFractionsOrDecimalsWithALeadingZero) {
  EXPECT_EQ(ExactRationalText(ExactRational::Of(-5, 2)), "-5/2");
  EXPECT_EQ(ExactRationalText(ExactRational(-7)), "-7");
  EXPECT_EQ(ExactRationalText(ExactRational::Of(-5, 2), NumberStyle::kDecimals), "-2.5");
  EXPECT_EQ(ExactRationalText(ExactRational::Of(-18, 25), NumberStyle::kDecimals), "-0.72");
  EXPECT_EQ(ExactRationalText(ExactRational::Of(1, 20), NumberStyle::kDecimals), "0.05");
  EXPECT_EQ(ExactRationalText(ExactRational::Of(1203, 100), NumberStyle::kDecimals), "12.03");
  // A third has no finite decimal, so it stays a fraction even in the decimal style.
  EXPECT_EQ(ExactRationalText(ExactRational::Of(1, 3), NumberStyle::kDecimals), "1/3");
  EXPECT_EQ(ExactRationalText(ExactRational(0), NumberStyle::kDecimals), "0");
}

// The exact value correctly rounded, never in exponent form: the key's single precision
// gives .7931035 for 23/29 and 7.692308E-02 for 1/13.
TEST(ExactRational, RoundsTheExactValueToTheKeysSignificantDigits) {
  struct Case {
    ExactRational value;
    const char* key;
    const char* rounded;
  };
  // The key's text only sets how many digits to keep: 1.234568E+08 has seven, so 123456789 becomes
  // 123456800, with zeros filling the places lost.
  const Case cases[] = {
      {ExactRational::Of(23, 29), ".7931035", "0.7931034"},
      {ExactRational::Of(1, 13), "7.692308E-02", "0.07692308"},
      {ExactRational::Of(-1, 15), "-6.666667E-02", "-0.06666667"},
      {ExactRational::Of(17, 7), "2.428571", "2.428571"},
      {ExactRational::Of(-10, 3), "-3.333333", "-3.333333"},
      {ExactRational::Of(2, 3), ".67", "0.67"},
      {ExactRational::Of(1, 8), ".13", "0.13"},        // a half goes away from zero
      {ExactRational::Of(-1, 8), "-.13", "-0.13"},
      {ExactRational::Of(19999999, 10000000), "2", "2"},  // carried into a new digit
      {ExactRational::Of(1234567, 3), "411522.3", "411522.3"},
      {ExactRational(123456789), "1.234568E+08", "123456800"},
      {ExactRational::Of(1, 1000000000), "1E-09", "0.000000001"},
      {ExactRational(0), "0", "0"},
  };
  for (const Case& c : cases) {
    std::string text;
    AppendRoundedDecimal(text, c.value, SignificantDigits(c.key));
    EXPECT_EQ(text, c.rounded) << c.key;
  }
}

TEST(ExactRational, TakesSquareRootsOfSquaresOnly) {
  EXPECT_EQ(ExactSquareRoot(ExactRational::Of(289, 144)), ExactRational::Of(17, 12));
  EXPECT_EQ(ExactSquareRoot(ExactRational(0)), ExactRational(0));
  EXPECT_EQ(ExactSquareRoot(ExactRational(2)), std::nullopt);
  EXPECT_EQ(ExactSquareRoot(ExactRational(-4)), std::nullopt);
  // The largest whole number whose square fits in a signed 64-bit integer; that square has more
  // bits than a double holds, so a root taken inexactly would show here.
  EXPECT_EQ(ExactSquareRoot(ExactRational(3037000499LL * 3037000499LL)), ExactRational(3037000499LL));
  // The root lies just below 3037000500, whose square no longer fits, so trying that neighbour
  // must not wrap round into a false match.
  EXPECT_EQ(ExactSquareRoot(ExactRational(INT64_MAX)), std::nullopt);
}

}  // namespace
}  // namespace quorvane
