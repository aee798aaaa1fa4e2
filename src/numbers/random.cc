#include "numbers/random.h"

#include <bit>

namespace quorvane {

float RandomGenerator::NextRandom() {
  Advance();
  return static_cast<float>(state()) / 16777216.0f;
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

}  // namespace quorvane
