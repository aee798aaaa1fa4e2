#include "numbers/coefficients.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(Coefficients, BuildTheMonicQuadraticOfTheRoots) {
  QuadraticCoefficients quad;
  CoefficientsFromRoots(2, -3, quad);
  EXPECT_EQ(quad.QuadA, 1);
  EXPECT_EQ(quad.QuadB, 1);
  EXPECT_EQ(quad.QuadC, -6);

  CoefficientsFromComplexRoot(1, 2, quad);
  EXPECT_EQ(quad.QuadA, 1);
  EXPECT_EQ(quad.QuadB, -2);
  EXPECT_EQ(quad.QuadC, 5);
}

TEST(Coefficients, RoundOnceFromDoublePrecision) {
  // 1/3 + 1/7 and their product, each rounded to a single only when stored.
  const float third = 1.0f / 3, seventh = 1.0f / 7;
  QuadraticCoefficients quad;
  CoefficientsFromRoots(third, seventh, quad);
  EXPECT_EQ(quad.QuadB, static_cast<float>(-(static_cast<double>(third) + seventh)));
  EXPECT_EQ(quad.QuadC, static_cast<float>(static_cast<double>(third) * seventh));

  // 4097^2 + 1 needs 25 bits: in single precision the +1 is lost before rounding.
  CoefficientsFromComplexRoot(4097, 1, quad);
  EXPECT_EQ(quad.QuadC, 16785410.0f);
}

}  // namespace
}  // namespace quorvane
