/*
 * Checks the generator against values worked out apart from it: fixed states, a floating-point
 * floor and hand-computed clock words. Each test builds its own generators, which start from the
 * same default state, so the draws repeat from run to run. Where a test needs a particular state
 * it sets it first, and the draw that follows steps that state before using it.
 */
#include "numbers/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvane {
namespace {

TEST(RandomGenerator, StartsAt327680AndStepsTheCongruence) {
  RandomGenerator random;
  EXPECT_EQ(random.state(), 327680u);
  // (327680 × 214013 + 2531011) mod 2^24, and on.
  const std::uint32_t states[] = {1547971, 5541498, 7297877};
  for (std::uint32_t state : states) {
    EXPECT_EQ(random.NextRandom(), static_cast<float>(state) / 16777216.0f);
    EXPECT_EQ(random.state(), state);
  }
}

TEST(RandomGenerator, RandomIntIsTheFloorOfStateTimesNOver2To24PlusOne) {
  RandomGenerator random;
  for (int n : {1, 2, 10, 1000, 32767}) {
    for (int draw = 0; draw < 200; ++draw) {
      const std::int16_t result = random.RandomInt(static_cast<std::int16_t>(n));
      // The product stays below 2^39, so floating point holds it exactly and the floor can be
      // compared with the shifted integer result.
      const long double exact = std::floor(static_cast<long double>(random.state()) * n / 16777216.0L) + 1;
      ASSERT_EQ(result, exact) << "n " << n << " state " << random.state();
    }
  }
}

TEST(RandomGenerator, RandomIntStaysWithinOneToNAtTheExtremeStates) {
  // The states that step to 0 and to 2^24 - 1.
  constexpr std::uint32_t kStepsToZero = 7403073, kStepsToLargest = 12436716;
  RandomGenerator random;
  for (int n = 1; n <= 32767; ++n) {
    random.set_state(kStepsToZero);
    ASSERT_EQ(random.RandomInt(static_cast<std::int16_t>(n)), 1) << n;
    // From the largest state, (2^24 - 1) * n / 2^24 falls just short of n, so its floor is n - 1
    // and the draw is n.
    random.set_state(kStepsToLargest);
    ASSERT_EQ(random.RandomInt(static_cast<std::int16_t>(n)), n) << n;
    const std::int16_t any = random.RandomInt(static_cast<std::int16_t>(n));
    ASSERT_TRUE(any >= 1 && any <= n) << n;
  }
}

TEST(RandomGenerator, RandomSignIsPlusOrMinusOneFromTheParityOfAOneToTenDraw) {
  RandomGenerator random, reference;
  int plus = 0;
  for (int draw = 0; draw < 1000; ++draw) {
    const int sign = random.RandomSign();
    // The reference starts from the same state and also steps once per pass, so both see the same
    // 1 to 10 draw.
    EXPECT_EQ(sign, reference.RandomInt(10) % 2 == 0 ? 1 : -1);
    plus += sign == 1;
  }
  EXPECT_GT(plus, 400);
  EXPECT_LT(plus, 600);
}

TEST(RandomGenerator, ReseedPutsAWordOfTheClockAboveTheLowEightBits) {
  // seconds since midnight as a single, widened to a double; bits 32-47 xor bits 48-63.
  struct Case {
    TimeOfDay time;
    std::uint32_t word;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0x0000},     // 0.0: all bits zero
      {{0, 0, 1, 50}, 0x3FF8},    // 1.5 = 0x3FF8000000000000: 0x0000 ^ 0x3FF8
      {{12, 34, 56, 78}, 0x5EFF},  // 45296.78 -> 45296.78125 = 0x40E61E1900000000: 0x1E19 ^ 0x40E6
      {{23, 59, 59, 99}, 0x570A},  // 86399.99 -> 86399.9921875 = 0x40F517FFE0000000: 0x17FF ^ 0x40F5
  };
  for (const Case& c : cases) {
    RandomGenerator random;
    // 327680 has a low byte of zero, so 0x37 marks the byte that must survive; the bits above it
    // must give way to the word.
    random.set_state(327680 + 0x37);
    random.ReseedFromClock(c.time);
    EXPECT_EQ(random.state(), 0x37 + c.word * 256) << c.time.hours << ":" << c.time.minutes;
  }
}

TEST(RandomGenerator, TheSameHistoryAndReseedTimeGiveTheSameDraws) {
  RandomGenerator first, second;
  first.ReseedFromClock({9, 15, 2, 31});
  second.ReseedFromClock({9, 15, 2, 31});
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(first.RandomInt(100), second.RandomInt(100));
  RandomGenerator later;
  later.ReseedFromClock({9, 15, 2, 32});
  EXPECT_NE(later.state(), second.state());
}

}  // namespace
}  // namespace quorvane
