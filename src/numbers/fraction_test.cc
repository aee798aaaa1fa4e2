/*
 * Reduces copies of each pair in place and compares both parts, so the table pins where the sign
 * ends up as well as the size.
 */
#include "numbers/fraction.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(ReduceFraction, ReducesWithTheSignWhereEuclidLeavesIt) {
  struct Case {
    std::int16_t numerator, denominator, reduced_numerator, reduced_denominator;
  };
  // 5 over -3 turns into -5 over 3 because the remainders run 2, -1, 0 and leave -1 as the
  // divisor. A zero in either part leaves the pair unchanged.
  const Case cases[] = {
      {6, 4, 3, 2},    {4, 6, 2, 3},    {3, 6, 1, 2},    {4, 4, 1, 1},   {-4, -4, 1, 1},
      {-4, 4, 1, -1},  {5, 0, 5, 0},    {7, 1, 7, 1},    {0, 7, 0, 7},   {6, -4, 3, -2},
      {-6, 4, 3, -2},  {-6, -4, 3, 2},  {5, -3, -5, 3},  {7, 13, 7, 13}, {-12, 18, -2, 3},
      {100, 75, 4, 3}, {-1, 1, -1, 1},
  };
  for (const Case& c : cases) {
    std::int16_t numerator = c.numerator, denominator = c.denominator;
    ReduceFraction(numerator, denominator);
    EXPECT_EQ(numerator, c.reduced_numerator) << c.numerator << "/" << c.denominator;
    EXPECT_EQ(denominator, c.reduced_denominator) << c.numerator << "/" << c.denominator;
  }
}

}  // namespace
}  // namespace quorvane
