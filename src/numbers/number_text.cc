#include "numbers/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace quorvane {
namespace {

constexpr int kSignificantDigits = 7;

// Digits of m × 5^k as a decimal string, by repeated multiplication in base 10^9.
std::string DigitsOfProductWithPowerOfFive(std::uint64_t m, int power_of_five, int power_of_two) {
  std::vector<std::uint32_t> limbs;  // least significant first, base 10^9
  for (std::uint64_t rest = m; rest != 0; rest /= 1'000'000'000) limbs.push_back(rest % 1'000'000'000);
  const auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = product % 1'000'000'000;
      carry = product / 1'000'000'000;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  };
  for (int i = 0; i < power_of_five; ++i) multiply(5);
  for (int i = 0; i < power_of_two; ++i) multiply(2);
  std::string digits = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    digits += std::string(9 - part.size(), '0') + part;
  }
  return digits;
}

// In chunks of 19 digits, since 128-bit division is slow.
std::string DecimalDigits(unsigned __int128 value) {
  constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000u;
  if (value <= UINT64_MAX) return std::to_string(static_cast<std::uint64_t>(value));
  const std::string low = std::to_string(static_cast<std::uint64_t>(value % kTenToThe19));
  return DecimalDigits(value / kTenToThe19) + std::string(19 - low.size(), '0') + low;
}

// The largest power of five whose product with a 24-bit mantissa fits in 128 bits.
constexpr int kLargestPowerOfFiveInWord = 44;

constexpr std::array<unsigned __int128, kLargestPowerOfFiveInWord + 1> kPowersOfFive = [] {
  std::array<unsigned __int128, kLargestPowerOfFiveInWord + 1> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 5;
  return powers;
}();
constexpr int kLargestPowerOfTwoInWord = 103;

// Adds one to the last digit; "999" becomes "1000".
std::string Incremented(std::string digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return digits;
    }
    *digit = '0';
  }
  return "1" + digits;
}

// The decimal rounded to `count` significant digits (the next digit deciding, 5 or
// more rounding up), without trailing zeros.
ExactDecimal RoundedToSignificantDigits(ExactDecimal decimal, int count) {
  if (static_cast<int>(decimal.digits.size()) > count) {
    const bool round_up = decimal.digits[count] >= '5';
    decimal.exponent += static_cast<int>(decimal.digits.size()) - count;
    decimal.digits.resize(count);
    if (round_up) decimal.digits = Incremented(decimal.digits);
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  return decimal;
}

std::string ScientificText(const ExactDecimal& decimal) {
  const int n = static_cast<int>(decimal.digits.size());
  std::string text(1, decimal.digits[0]);
  if (n > 1) text += "." + decimal.digits.substr(1);
  const int power = decimal.exponent + n - 1;
  const std::string magnitude = std::to_string(std::abs(power));
  text += power < 0 ? "E-" : "E+";
  text += magnitude.size() < 2 ? "0" + magnitude : magnitude;
  return text;
}

// The magnitude as SingleText writes it, without the sign.
std::string MagnitudeText(float magnitude) {
  // Whole numbers of up to seven digits are their digits; most printed numbers are.
  if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
    return std::to_string(static_cast<std::int32_t>(magnitude));
  }
  const ExactDecimal decimal = RoundedToSignificantDigits(ExactDecimalOf(magnitude), kSignificantDigits);
  const int n = static_cast<int>(decimal.digits.size());
  const int e = decimal.exponent;
  if (std::abs(e) > kSignificantDigits || n + e > kSignificantDigits) return ScientificText(decimal);
  if (n + e <= 0) return "." + std::string(-(n + e), '0') + decimal.digits;
  const int leading = std::min(n, n + e);
  std::string text = decimal.digits.substr(0, leading);
  if (e > 0) text += std::string(e, '0');
  if (leading < n) text += "." + decimal.digits.substr(leading);
  return text;
}

// The decimal rounded to `places` decimals: its integer digits ("" below 1) and exactly
// `places` decimal digits.
struct FixedDecimal {
  std::string integer_digits;
  std::string decimal_digits;
};

FixedDecimal RoundedToPlaces(const ExactDecimal& decimal, int places) {
  // All digits with the point `places` from the right: value × 10^places, rounded.
  std::string scaled = decimal.digits;
  const int shift = decimal.exponent + places;
  if (shift >= 0) {
    scaled += std::string(shift, '0');
  } else {
    const int dropped = -shift;
    const std::string padded =
        std::string(std::max(0, dropped + 1 - static_cast<int>(scaled.size())), '0') + scaled;
    const bool round_up = padded[padded.size() - dropped] >= '5';
    scaled = padded.substr(0, padded.size() - dropped);
    if (round_up) scaled = Incremented(scaled);
  }
  scaled.erase(0, std::min(scaled.find_first_not_of('0'), scaled.size()));
  if (static_cast<int>(scaled.size()) < places) scaled.insert(0, places - scaled.size(), '0');
  FixedDecimal fixed;
  fixed.integer_digits = scaled.substr(0, scaled.size() - places);
  fixed.decimal_digits = scaled.substr(scaled.size() - places);
  return fixed;
}

std::string WithThousandsSeparators(const std::string& digits) {
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

struct Mask {
  int integer_area = 0;
  int decimals = 0;
  bool has_point = false;
  bool thousands = false;
};

Mask ParseMask(std::string_view text) {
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

constexpr int kMostOverflowShownInFull = 4;

}  // namespace

ExactDecimal ExactDecimalOf(float magnitude) {
  if (magnitude == 0) return {"0", 0};
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(std::fabs(magnitude));
  const int biased_exponent = static_cast<int>(bits >> 23);
  std::uint64_t mantissa = bits & 0x7FFFFF;
  int power_of_two = biased_exponent == 0 ? -149 : biased_exponent - 150;
  if (biased_exponent != 0) mantissa |= 0x800000;
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++power_of_two;
  }
  // m × 2^-k = m × 5^k × 10^-k; most singles fit a 128-bit word on the way.
  if (power_of_two >= 0) {
    if (power_of_two <= kLargestPowerOfTwoInWord) {
      return {DecimalDigits(static_cast<unsigned __int128>(mantissa) << power_of_two), 0};
    }
    return {DigitsOfProductWithPowerOfFive(mantissa, 0, power_of_two), 0};
  }
  if (-power_of_two <= kLargestPowerOfFiveInWord) {
    return {DecimalDigits(mantissa * kPowersOfFive[-power_of_two]), power_of_two};
  }
  return {DigitsOfProductWithPowerOfFive(mantissa, -power_of_two, 0), power_of_two};
}

std::string SingleText(float value) { return (value < 0 ? "-" : " ") + MagnitudeText(std::fabs(value)); }

std::string IntegerText(std::int16_t value) {
  const int magnitude = std::abs(static_cast<int>(value));
  return (value < 0 ? "-" : " ") + std::to_string(magnitude);
}

std::string NumberText(float value) {
  const std::string text = SingleText(value);
  return value > 0 ? text.substr(1) : text;
}

std::string PrintItem(float value) { return SingleText(value) + " "; }
std::string PrintItem(std::int16_t value) { return IntegerText(value) + " "; }

std::string MaskedText(float value, std::string_view mask_text) {
  const Mask mask = ParseMask(mask_text);
  const bool negative = value < 0;
  const FixedDecimal fixed = RoundedToPlaces(ExactDecimalOf(std::fabs(value)), mask.decimals);
  std::string integer_part =
      mask.thousands ? WithThousandsSeparators(fixed.integer_digits) : fixed.integer_digits;
  const std::string sign = negative ? "-" : "";
  const std::string decimals = mask.has_point ? "." + fixed.decimal_digits : "";

  const int needed = static_cast<int>(integer_part.size() + sign.size());
  const int overflow = needed - mask.integer_area;
  if (overflow > kMostOverflowShownInFull) {
    return "%" + sign +
           ScientificText(RoundedToSignificantDigits(ExactDecimalOf(std::fabs(value)), kSignificantDigits));
  }
  if (overflow > 0) return "%" + sign + integer_part + decimals;
  if (integer_part.empty() && needed < mask.integer_area) integer_part = "0";
  const int padding = mask.integer_area - static_cast<int>(integer_part.size() + sign.size());
  return std::string(padding, ' ') + sign + integer_part + decimals;
}

}  // namespace quorvane
