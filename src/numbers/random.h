#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace quorvane {

// The 24-bit linear congruential generator every problem is drawn from. The same
// history and the same reseed time give the same problems.
class RandomGenerator {
 public:
  static constexpr std::uint32_t kInitialState = 327680;

  // A single in [0, 1): the new state divided by 2^24.
  float NextRandom();
  // Replaces the upper 16 bits of the state by a word taken from the time of day.
  void ReseedFromClock(const TimeOfDay& time);
  // 1 to n, from the next state.
  std::int16_t RandomInt(std::int16_t n);
  // +1 or -1 with equal chance.
  int RandomSign();

  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t state) { state_ = state & kStateMask; }

 private:
  static constexpr std::uint32_t kStateMask = (1u << 24) - 1;
  void Advance();

  std::uint32_t state_ = kInitialState;
};

}  // namespace quorvane
