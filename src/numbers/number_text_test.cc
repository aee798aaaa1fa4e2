/*
 * Holds the layout rules to tables of exact strings, and the rounding beneath them to sweeps over
 * many values. One sweep reads each text back and measures its distance from the single; two
 * others run the word arithmetic and the exact expansion side by side through a shared helper.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>

namespace quorvane {
namespace {

TEST(SingleText, WritesSevenSignificantDigitsInPlainOrScientificForm) {
  struct Case {
    float value;
    const char* text;
  };
  // The form depends on the exponent of the last kept digit, not on size alone: .0000001 is 1 ×
  // 10^-7 and stays plain, while the larger 1.2E-07 is 12 × 10^-8 and passes the limit of 7.
  const Case cases[] = {
      {2.5f, " 2.5"},
      {-0.25f, "-.25"},
      {100, " 100"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {1.0f / 3, " .3333333"},
      {2.0f / 3, " .6666667"},
      {0.0000001f, " .0000001"},
      {0.00000012f, " 1.2E-07"},
      {0.3f, " .3"},
      {0.5f, " .5"},
      {0.05f, " .05"},
      {0, " 0"},
      {-0.0f, " 0"},
      {10000000, " 1E+07"},
      {-12, "-12"},
      {9999999.0f, " 9999999"},
      {1.00099993f, " 1.001"},           // a carry through three digits
      {12345665, " 1.234567E+07"},      // an 8th digit of exactly 5 rounds up
      {1e-30f, " 1E-30"},
      {3.4028235e38f, " 3.402823E+38"},
      {1.0e-45f, " 1.401298E-45"},      // the smallest single
      {123.456f, " 123.456"},
      {-1.5e-5f, "-.000015"},
      {1e20f, " 1E+20"},
      {1e-8f, " 1E-08"},
  };
  for (const Case& c : cases) EXPECT_EQ(SingleText(c.value), c.text) << c.value;
}

TEST(NumberText, DropsTheBlankOfPositiveValuesOnly) {
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(3), "3");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(0.5f), ".5");
  EXPECT_EQ(NumberText(-0.5f), "-.5");
  EXPECT_EQ(NumberText(10000000), "1E+07");
}

TEST(IntegerText, WritesASignCharacterAndTheDigits) {
  EXPECT_EQ(IntegerText(5), " 5");
  EXPECT_EQ(IntegerText(-12), "-12");
  EXPECT_EQ(IntegerText(0), " 0");
  // The magnitude 32768 does not fit a signed 16-bit integer, so the value has to be widened
  // before its sign is dropped.
  EXPECT_EQ(IntegerText(-32768), "-32768");
  // The cast picks the 16-bit overload; a bare int literal would be ambiguous between the two.
  EXPECT_EQ(PrintItem(static_cast<std::int16_t>(5)), " 5 ");
  EXPECT_EQ(PrintItem(static_cast<std::int16_t>(-2)), "-2 ");
  EXPECT_EQ(PrintItem(2.5f), " 2.5 ");
}

TEST(MaskedText, LaysOutTheMaskExamples) {
  struct Case {
    float value;
    const char* mask;
    const char* text;
  };
  // Width is judged after rounding, so 99.5 becomes 100 and overflows "##". The sign and commas
  // take places too: 123456 is four places over "##" and still shown in full, while -123456 is
  // five over and turns scientific. 2.675 gives 2.67 because its nearest single lies just below
  // the tie.
  const Case cases[] = {
      {7, "##", " 7"},
      {42, "##", "42"},
      {100, "##", "%100"},
      {0, "##", " 0"},
      {99.5f, "##", "%100"},
      {2.5f, "#,###.####", "    2.5000"},
      {-0.25f, "#,###.####", "   -0.2500"},
      {1234.5f, "#,###.####", "1,234.5000"},
      {-1234.5f, "#,###.####", "%-1,234.5000"},
      {3.75f, "#,###.##", "    3.75"},
      {0, "#,###.##", "    0.00"},
      {-0.5f, "#,###.##", "   -0.50"},
      {0.125f, "#,###.##", "    0.13"},
      {2.675f, "#,###.##", "    2.67"},
      {9.996f, "#,###.##", "   10.00"},
      {-999.996f, "#,###.##", "%-1,000.00"},
      {12345, "#,###.##", "%12,345.00"},
      {12345, "##", "%12345"},
      {123456, "##", "%123456"},
      {1234567, "##", "%1.234567E+06"},
      {12345678, "##", "%1.234568E+07"},
      {-123456, "##", "%-1.23456E+05"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskedText(c.value, c.mask), c.text) << c.value << " " << c.mask;
}

// Counts from the first nonzero digit, so ".05" has one and "100" has three; a text of zeros
// counts as one.
int SignificantDigits(const std::string& text) {
  const std::string mantissa = text.substr(0, text.find('E'));
  std::string digits;
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 1 : static_cast<int>(digits.size() - first);
}

TEST(SingleText, IsWithinHalfAUnitOfTheSeventhDigitForAnySingle) {
  std::mt19937 bits_source(20261231);
  for (int sample = 0; sample < 200000; ++sample) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits_source()));
    // Zero has no finite logarithm for the unit below.
    if (!std::isfinite(value) || value == 0) continue;
    const std::string text = SingleText(value);
    ASSERT_LE(SignificantDigits(text), 7) << text;
    std::string readable = text.substr(1);
    if (readable[0] == '.') readable = "0" + readable;
    const long double shown = std::strtold(readable.c_str(), nullptr);
    const long double exact = std::fabs(static_cast<long double>(value));
    // The place value of the seventh digit: for 123.456 the floor of log10 is 2, which gives
    // 10^-4.
    const long double unit = std::pow(10.0L, std::floor(std::log10(exact)) - 6);
    // Inclusive, since a tie such as 12345665 lands exactly half a unit away; the small factor
    // absorbs long double rounding.
    ASSERT_LE(std::fabs(shown - exact), unit / 2 * (1 + 1e-12L)) << text << " for " << exact;
    ASSERT_EQ(text[0], value < 0 ? '-' : ' ');
  }
}

// Whether the two ways of rounding give the same digits wherever the word holds the value.
void ExpectTheWordAgreesWithTheExpansion(float magnitude) {
  // A magnitude that does not fit the word is passed over silently, so a caller that needs the
  // word path must assert it separately. A failed ASSERT leaves only this helper, not the caller's
  // loop.
  if (const auto quick = SignificantDigitsInAWord(magnitude)) {
    const auto exact = SignificantDigitsExactly(magnitude);
    ASSERT_TRUE(*quick == exact) << magnitude << ": " << quick->count << " digits E" << quick->exponent << " for "
                                 << exact.count << " digits E" << exact.exponent;
  }
  for (int places = 0; places <= 8; ++places) {
    if (const std::optional<std::uint64_t> quick = RoundedScaledInAWord(magnitude, places)) {
      ASSERT_EQ(*quick == 0 ? "" : std::to_string(*quick), RoundedScaledExactly(magnitude, places))
          << magnitude << " to " << places << " places";
    }
  }
}

TEST(NumberRounding, TheWordAndTheExactExpansionAgreeOverTheSingles) {
  // Stops short of the bits of infinity; the step gives about 511 samples per binary exponent,
  // subnormals included.
  for (std::uint32_t bits = 0; bits < 0x7F800000; bits += 16411) {
    ExpectTheWordAgreesWithTheExpansion(std::bit_cast<float>(bits));
  }
}

// The fractions and decimals the worksheets print, ties of the eighth digit among them,
// all take the word.
TEST(NumberRounding, TheWorksheetsValuesTakeTheWordAndAgree) {
  for (int numerator = 1; numerator <= 20000; ++numerator) {
    for (int denominator : {1, 2, 3, 4, 6, 7, 8, 9, 10, 100, 1000}) {
      const float magnitude = static_cast<float>(numerator) / static_cast<float>(denominator);
      ASSERT_TRUE(SignificantDigitsInAWord(magnitude).has_value()) << magnitude;
      ASSERT_TRUE(RoundedScaledInAWord(magnitude, 2).has_value()) << magnitude;
      ExpectTheWordAgreesWithTheExpansion(magnitude);
    }
  }
}

TEST(MaskedText, KeepsTheMaskWidthUnlessItOverflows) {
  std::mt19937 source(7);
  std::uniform_real_distribution<float> magnitude(-5.0f, 6.0f);
  for (int sample = 0; sample < 20000; ++sample) {
    const float value = (source() % 2 ? -1 : 1) * std::pow(10.0f, magnitude(source));
    for (const char* mask : {"##", "#,###.##", "#,###.####"}) {
      const std::string text = MaskedText(value, mask);
      // Overflowing texts start with "%" and may be longer than the mask.
      if (text[0] != '%') {
        ASSERT_EQ(text.size(), std::string(mask).size()) << value << " " << mask;
      }
    }
  }
}

}  // namespace
}  // namespace quorvane
