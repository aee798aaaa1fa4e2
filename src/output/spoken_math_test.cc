/*
 * Checks the equation test and the spoken form together: each printed equation must be recognised
 * and then said word for word, while headings, labels and bare expressions must be refused.
 */
#include "output/spoken_math.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The cases turn on what stands before a minus: at the start or after "=" it is "negative", after
// a letter, a number or "²" it is "minus". They also cover "36x" split in two, repeated blanks
// dropped and "-.72" given its leading zero.
TEST(SpokenMath, SaysEachKindOfEquationInWords) {
  const struct {
    const char* printed;
    const char* spoken;
  } kCases[] = {
      {"x² - 36x + 405 = 0", "x squared minus 36 x plus 405 equals 0"},
      {"x = 18 ± 9i", "x equals 18 plus or minus 9 i"},
      {"-5x² + 66x - 121 = 0", "negative 5 x squared plus 66 x minus 121 equals 0"},
      {"-x + 2 = 4", "negative x plus 2 equals 4"},
      {"x =  -22/5", "x equals negative 22 over 5"},
      {"x = 17/7 ≈ 2.428571", "x equals 17 over 7 is approximately 2.428571"},
      {"x = -.72", "x equals negative 0.72"},
      {"-10x - 19y =   -11.80", "negative 10 x minus 19 y equals negative 11.80"},
      {"x = -4, y = 1/7", "x equals negative 4, y equals 1 over 7"},
      {"(x + 22)² = -144", "open parenthesis x plus 22 close parenthesis squared equals negative 144"},
      {"x + 22 = ±12i", "x plus 22 equals plus or minus 12 i"},
      {"x - 63·(1/7) = -13", "x minus 63 times open parenthesis 1 over 7 close parenthesis equals negative 13"},
      {"x = 29 ± i", "x equals 29 plus or minus i"},
      {"x = (7 ± √(49 - 40))/2",
       "x equals open parenthesis 7 plus or minus the square root of open parenthesis 49 minus 40 close parenthesis "
       "close parenthesis over 2"},
  };
  for (const auto& [printed, spoken] : kCases) {
    EXPECT_TRUE(IsEquation(printed)) << printed;
    EXPECT_EQ(SpokenMath(printed), spoken) << printed;
  }
}

TEST(SpokenMath, TellsEquationsFromWords) {
  // The first three are refused at their opening capital, even where an "=" follows. "12." and "x
  // + 2" hold only permitted characters and fail for want of an "=" or "≈".
  for (const char* words : {"Add 10 to both sides: 7x = 17", "SHEET #  932 - LEVEL: 3", "A = 13    B = 11", "12.", "x + 2"}) {
    EXPECT_FALSE(IsEquation(words)) << words;
  }
}

}  // namespace
}  // namespace quorvane
