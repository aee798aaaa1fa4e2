#include "numbers/random.h"

#include <bit>

namespace quorvane {

void RandomGenerator::Advance() { state_ = (state_ * 214013u + 2531011u) & kStateMask; }

float RandomGenerator::NextRandom() {
  Advance();
  return static_cast<float>(state_) / 16777216.0f;
}

void RandomGenerator::ReseedFromClock(const TimeOfDay& time) {
  const long hundredths_since_midnight =
      ((time.hours * 60L + time.minutes) * 60L + time.seconds) * 100L + time.hundredths;
  // Rounded once to a single, as the time of day is kept; then widened exactly.
  const float seconds = static_cast<float>(hundredths_since_midnight / 100.0);
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seconds));
  const std::uint32_t word = ((bits >> 32) ^ (bits >> 48)) & 0xFFFF;
  state_ = (state_ & 0xFF) | (word << 8);
}

std::int16_t RandomGenerator::RandomInt(std::int16_t n) {
  Advance();
  return static_cast<std::int16_t>((static_cast<std::int64_t>(state_) * n >> 24) + 1);
}

int RandomGenerator::RandomSign() { return RandomInt(10) % 2 == 0 ? 1 : -1; }

}  // namespace quorvane
