#include "numbers/fraction.h"

#include <algorithm>

namespace quorvane {

void ReduceFraction(std::int16_t& numerator, std::int16_t& denominator) {
  if (denominator == 0 || denominator == 1 || numerator == 0) return;
  if (numerator == denominator) {
    numerator = denominator = 1;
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
