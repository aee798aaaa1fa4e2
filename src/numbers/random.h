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
  std::int16_t RandomInt(std::int16_t n) {
    Advance();
    return static_cast<std::int16_t>((static_cast<std::int64_t>(state()) * n >> 24) + 1);
  }
  // +1 or -1 with equal chance: +1 when RandomInt(10) is even. Worked out rather than
  // chosen, so that the problems drawn with it do not branch on a coin toss.
  int RandomSign() { return 1 - 2 * (RandomInt(10) & 1); }

  std::uint32_t state() const { return state_ & kStateMask; }
  void set_state(std::uint32_t state) { state_ = state & kStateMask; }

 private:
  static constexpr std::uint32_t kStateMask = (1u << 24) - 1;
  // The low 24 bits are the state; the step is taken modulo 2^32, which leaves them as
  // modulo 2^24 would and spares a mask on the way from one draw to the next.
  void Advance() { state_ = state_ * 214013u + 2531011u; }

  std::uint32_t state_ = kInitialState;
};

}  // namespace quorvane
