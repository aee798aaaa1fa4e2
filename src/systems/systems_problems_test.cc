/*
 * Checks the text functions against exact strings and the drawing functions against the rules that
 * a system must keep. The text tests store handmade rows and solutions, which need not fit
 * together because formatting does not solve anything. The drawing tests seed the generator with
 * fixed times, so each run sees the same systems, and then recompute the constants from the
 * coefficients and the solution.
 */
#include "systems/systems_problems.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvane {
namespace {

// Puts the one system at index 1, where numbering starts; the other entries stay zero.
Systems OneSystem(std::array<float, 3> first, std::array<float, 3> second, std::array<float, 4> solution) {
  Systems systems(2);
  systems.FirstEquation[1] = first;
  systems.SecondEquation[1] = second;
  systems.SystemSolution[1] = solution;
  return systems;
}

TEST(EquationLineText, WritesSignsOnesAndConstantsByKind) {
  // The -1 coefficients show that the digit is dropped while the sign stays, once at the start of
  // a line and once between the terms.
  const Systems systems = OneSystem({3, -1, -7}, {-1, 12, 0}, {});
  EXPECT_EQ(EquationLineText(systems, 1, 1, kIntegralSolutions), " 3x - y    = -7");
  EXPECT_EQ(EquationLineText(systems, 1, 2, kFractionalSolutions), "-x + 12y    =  0");
  // The mask fills eight columns, so 12.30 and -4.75 end in the same column.
  const Systems decimal = OneSystem({4, 5, 12.3f}, {2, -3, -4.75f}, {});
  EXPECT_EQ(EquationLineText(decimal, 1, 1, kDecimalSolutions), " 4x + 5y =    12.30");
  EXPECT_EQ(EquationLineText(decimal, 1, 2, kDecimalSolutions), " 2x - 3y =    -4.75");
}

TEST(SystemAnswerText, PrintsValuesOrReducedFractions) {
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {5, -2.35f}), 1, 1, kIntegralSolutions), "x =  5 ");
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {5, -2.35f}), 1, 2, kDecimalSolutions), "y = -2.35 ");
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {-0.1f, 0}), 1, 1, kDecimalSolutions), "x = -.1 ");
  // The slots are x numerator, y numerator, x denominator, y denominator, so x is 6/-4 and reduces
  // to -3/2. The next cases cover two negative parts, a whole result and the y slots.
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {6, 3, -4, 9}), 1, 1, kFractionalSolutions), "x = -3/2");
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {-4, 3, -2, 9}), 1, 1, kFractionalSolutions), "x = 2");
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {-4, 3, -2, 9}), 1, 2, kFractionalSolutions), "y = 1/3");
  EXPECT_EQ(SystemAnswerText(OneSystem({}, {}, {2, 3, -4, 9}), 1, 1, kFractionalSolutions), "x = -1/2");
}

TEST(PreviewLines, WriteOnesAsTheScreenDoesAndLineUpTheFractionalEquals) {
  DrawnSystem integral{{3, -5, 7}, {1, -1, -4}, {2, -1, 0, 0}};
  const auto lines = PreviewLines(integral, kIntegralSolutions);
  EXPECT_EQ(lines[0], "3x - 5y    =  7 ");
  EXPECT_EQ(lines[1], "  x -  y    = -4 ");
  EXPECT_EQ(lines[2], "x =  2    y = -1 ");
  // The first row fits the solution: -12 × 5/3 + -35 × -7/5 = -20 + 49 = 29. The second row
  // doesn't, and is there for its coefficients of one.
  DrawnSystem fractional{{-12, -35, 29}, {-1, 1, 2}, {5, -7, 3, 5}};
  const auto fraction_lines = PreviewLines(fractional, kFractionalSolutions);
  EXPECT_EQ(fraction_lines[0], "-12x - 35y     =  29 ");
  EXPECT_EQ(fraction_lines[1], " -x +  y       =  2 ");
  EXPECT_EQ(fraction_lines[2], "x = 5/3   y = -7/5");
}

// Covers three kinds, three levels and both numbers of places with 100 systems each, where the
// range is 10, 20 or 30.
TEST(GenerateSystem, DrawsSolvableSystemsOfTheKindWithinTheLimits) {
  for (std::int16_t kind = kIntegralSolutions; kind <= kDecimalSolutions; ++kind) {
    for (std::int16_t level = 1; level <= 3; ++level) {
      for (std::int16_t places = 1; places <= 2; ++places) {
        const auto range = static_cast<std::int16_t>(10 * level);
        RandomGenerator random;
        // Kind, level and places are part of the seed, so each combination gets its own repeatable
        // sequence.
        random.ReseedFromClock({7, kind, level, places});
        SystemPools pools;
        FillSystemPools(random, range, pools);
        Systems systems(100);
        for (int i = 1; i <= 100; ++i) {
          GenerateSystem(random, pools, i, kind, range, places, systems);
          const auto& e1 = systems.FirstEquation[i];
          const auto& e2 = systems.SecondEquation[i];
          const auto& s = systems.SystemSolution[i];
          // The coefficients are small whole numbers, so this product difference is exact even in
          // single precision.
          ASSERT_NE(e1[0] * e2[1] - e1[1] * e2[0], 0);
          ASSERT_LT(std::fabs(e1[2]), 10 * range);
          ASSERT_LT(std::fabs(e2[2]), 10 * range);
          for (float coefficient : {e1[0], e1[1], e2[0], e2[1]}) ASSERT_NE(coefficient, 0);
          if (kind == kFractionalSolutions) {
            ASSERT_EQ(std::fmod(e1[0], s[2]), 0) << "x coefficients are multiples of the x denominator";
            // Exact equality is possible because each coefficient is a multiple of its
            // denominator, so both quotients are whole.
            ASSERT_EQ(e1[0] * s[0] / s[2] + e1[1] * s[1] / s[3], e1[2]);
          } else if (kind == kIntegralSolutions) {
            ASSERT_EQ(e1[0] * s[0] + e1[1] * s[1], e1[2]);
            ASSERT_EQ(e2[0] * s[0] + e2[1] * s[1], e2[2]);
          } else {
            // At most the chosen places: scaled up, both variables are whole numbers.
            const double scale = places == 2 ? 100 : 10;
            for (float variable : {s[0], s[1]}) {
              // A value such as 2.35 has no exact single, so the scaled value is only near a whole
              // number and needs a tolerance.
              ASSERT_NEAR(variable * scale, std::nearbyint(variable * scale), 1e-3) << variable;
              ASSERT_LE(std::fabs(variable), range);
            }
          }
        }
      }
    }
  }
}

TEST(DrawSystemsPreview, KeepsIntegralSolutionsWithinHalfTheRangeAndDecimalsToTheirPlaces) {
  for (int seed = 0; seed < 50; ++seed) {
    RandomGenerator random;
    random.ReseedFromClock({0, 0, seed, seed});
    // The range of 20 gives a limit of 10 for whole solutions. The places argument plays no part
    // for this kind.
    const DrawnSystem integral = DrawSystemsPreview(random, kIntegralSolutions, 20, 0);
    ASSERT_LE(std::fabs(integral.solution[0]), 10);
    ASSERT_LE(std::fabs(integral.solution[1]), 10);
    const DrawnSystem decimal = DrawSystemsPreview(random, kDecimalSolutions, 20, 1);
    // Compares exactly: rounding to tenths and dividing in double the way the draw does must give
    // back the same single.
    ASSERT_EQ(decimal.solution[0], static_cast<float>(std::nearbyint(decimal.solution[0] * 10) / 10.0));
  }
}

}  // namespace
}  // namespace quorvane
