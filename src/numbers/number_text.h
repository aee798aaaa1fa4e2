#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The exact decimal value of a non-negative single: digits × 10^exponent, the digits
// without leading zeros ("0" for zero).
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};
ExactDecimal ExactDecimalOf(float magnitude);

// Sign character ("-" or a blank), then the value to 7 significant digits, in plain
// form (no "0" before the point) or scientific form ("1.234568E+07").
std::string SingleText(float value);
// Sign character, then the digits.
std::string IntegerText(std::int16_t value);
// SingleText without the blank of a value greater than 0.
std::string NumberText(float value);
// How a number is written as an item of a line: its text and one blank.
std::string PrintItem(float value);
std::string PrintItem(std::int16_t value);
// The value laid out by a mask of "#", "," and "." such as "#,###.##"; a value too
// wide for the mask comes out in full after a "%".
std::string MaskedText(float value, std::string_view mask);

}  // namespace quorvane
