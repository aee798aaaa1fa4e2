#pragma once

#include <cstdint>
#include <optional>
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

// The texts round a magnitude one of two ways: by whole-number arithmetic in a word where
// the value fits, which most printed values do and which keeps a job fast, and else by
// the exact decimal expansion. Both are here so that each is tested against the other.

// A magnitude to seven significant digits (the eighth deciding): d1..dn (n from 1 to 7)
// with the last one standing for 10^exponent, the digits as the characters of a word, d1
// in its lowest byte and "0" in the bytes after dn.
struct SignificantDigits {
  std::uint64_t characters = 0;
  int count = 1;
  int exponent = 0;
  bool operator==(const SignificantDigits&) const = default;
};
// In a word; nullopt where the magnitude does not fit one.
std::optional<SignificantDigits> SignificantDigitsInAWord(float magnitude);
SignificantDigits SignificantDigitsExactly(float magnitude);

// The magnitude times 10^places rounded to a whole number (the next digit deciding): in a
// word, nullopt where it does not fit one; or its digits without leading zeros ("" for 0).
std::optional<std::uint64_t> RoundedScaledInAWord(float magnitude, int places);
std::string RoundedScaledExactly(float magnitude, int places);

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
