#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/text_buffer.h"

namespace quorvane {

// The exact decimal value of a non-negative single: digits × 10^exponent, the digits
// without leading zeros ("0" for zero).
struct ExactDecimal {
  std::string digits;
  int exponent = 0;
};
ExactDecimal ExactDecimalOf(float magnitude);

// The rules by which numbers become text. Each Append form writes its text at the end of
// `out`, so that lines and pages are built in one buffer; the forms that return a string
// give the same text.

// Sign character ("-" or a blank), then the value to 7 significant digits, in plain
// form (no "0" before the point) or scientific form ("1.234568E+07").
void AppendSingleText(TextBuffer& out, float value);
std::string SingleText(float value);
// Sign character, then the digits.
void AppendIntegerText(TextBuffer& out, std::int16_t value);
std::string IntegerText(std::int16_t value);
// SingleText without the blank of a value greater than 0.
void AppendNumberText(TextBuffer& out, float value);
std::string NumberText(float value);
// The digits of the value's magnitude: no sign and no blank, so 0 is "0".
void AppendDigits(TextBuffer& out, float value);
std::string Digits(float value);
// How a number is written as an item of a line: its text and one blank.
void AppendPrintItem(TextBuffer& out, float value);
void AppendPrintItem(TextBuffer& out, std::int16_t value);
std::string PrintItem(float value);
std::string PrintItem(std::int16_t value);
// A mask of "#", "," and "." such as "#,###.##", read: its integer area is the number of
// "#" and "," before the point, its decimals the number of "#" after it.
struct Mask {
  int integer_area = 0;
  int decimals = 0;
  bool has_point = false;
  bool thousands = false;
};
constexpr Mask ParseMask(std::string_view text) {
  Mask mask;
  for (char c : text) {
    if (c == '.') {
      mask.has_point = true;
    } else if (mask.has_point) {
      mask.decimals += c == '#';
    } else {
      ++mask.integer_area;
      mask.thousands |= c == ',';
    }
  }
  return mask;
}

// The value laid out by a mask; a value too wide for the mask comes out in full after a
// "%". A mask laid out often is best read once, into a constexpr Mask.
void AppendMaskedText(TextBuffer& out, float value, std::string_view mask);
void AppendMaskedText(TextBuffer& out, float value, const Mask& mask);
std::string MaskedText(float value, std::string_view mask);

}  // namespace quorvane
