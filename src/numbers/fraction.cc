#include "numbers/fraction.h"

#include <algorithm>
#include <numeric>

namespace quorvane {

void ReduceFraction(std::int16_t& numerator, std::int16_t& denominator) {
  if (denominator == 0 || denominator == 1 || numerator == 0) return;
  if (numerator == denominator) {
    numerator = denominator = 1;
    return;
  }
  if (numerator > 0 && denominator > 0) {
    // Euclid's divisor of two positive values is their greatest common divisor, which
    // the binary method finds without the slow divisions.
    const int divisor = std::gcd(numerator, denominator);
    if (divisor == 1) return;
    numerator = static_cast<std::int16_t>(numerator / divisor);
    denominator = static_cast<std::int16_t>(denominator / divisor);
    return;
  }
  int x = std::max(numerator, denominator);
  int y = std::min(numerator, denominator);
  int divisor;
  int remainder;
  do {
    remainder = x % y;  // takes the sign of x
    divisor = y;
    x = y;
    y = remainder;
  } while (remainder != 0);
  numerator = static_cast<std::int16_t>(numerator / divisor);
  denominator = static_cast<std::int16_t>(denominator / divisor);
}

}  // namespace quorvane
