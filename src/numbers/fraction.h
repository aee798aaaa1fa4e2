#pragma once

#include <cstdint>

namespace quorvane {

// Divides both by a common divisor found by Euclid's algorithm on signed values, so
// the sign may move from one part to the other (6 over -4 becomes 3 over -2).
void ReduceFraction(std::int16_t& numerator, std::int16_t& denominator);

}  // namespace quorvane
