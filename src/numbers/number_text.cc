#include "numbers/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace quorvane {
namespace {

using namespace std::string_view_literals;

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

constexpr std::array<unsigned __int128, 23> kPowersOfTen = [] {
  std::array<unsigned __int128, 23> powers{};
  powers[0] = 1;
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// The exact magnitude × 10^k rounded down, where it is below 2^63, else kNotScaled: with
// the single as m × 2^e, that is m × 10^k shifted by e, in whole numbers.
constexpr std::uint64_t kNotScaled = UINT64_MAX;
std::uint64_t FloorOfScaled(float magnitude, int k) {
  if (k < 0 || k >= static_cast<int>(kPowersOfTen.size()) || magnitude == 0) return kNotScaled;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude);
  const int biased_exponent = static_cast<int>(bits >> 23);
  const std::uint64_t mantissa = (bits & 0x7FFFFF) | (biased_exponent == 0 ? 0 : 0x800000);
  const int power_of_two = biased_exponent == 0 ? -149 : biased_exponent - 150;
  const unsigned __int128 product = mantissa * kPowersOfTen[k];
  if (power_of_two >= 0) {
    if (power_of_two > 30) return kNotScaled;
    const unsigned __int128 shifted = product << power_of_two;
    if (shifted >> 63 != 0) return kNotScaled;
    return static_cast<std::uint64_t>(shifted);
  }
  if (-power_of_two >= 128) return 0;
  const unsigned __int128 shifted = product >> -power_of_two;
  if (shifted >> 63 != 0) return kNotScaled;
  return static_cast<std::uint64_t>(shifted);
}

// How a number's text is framed: an optional sign character before, a blank after.
struct Framing {
  char sign = '\0';
  bool trailing_blank = false;
};

// The longest framed text: a sign, seven digits, a point, "E+123" and a blank, with room
// for digits copied eight at a time.
constexpr int kLongestText = 24;

// The lowest `bytes` bytes of a word, for 0 to 7 bytes.
constexpr std::uint64_t LowBytes(std::uint64_t word, int bytes) { return word & ((std::uint64_t{1} << 8 * bytes) - 1); }

// Writes the digits in plain form (no "0" before the point) or, for |e| > 7 or more than
// seven integer digits, scientific form; returns the end of what it wrote. A plain form
// has at most eight characters, so it is put together in a word and stored at once.
char* FormattedDigits(const SignificantDigits& d, char* text) {
  const int n = d.count, e = d.exponent;
  const auto digit = [&d](int k) { return static_cast<char>(d.characters >> 8 * k); };
  if (std::abs(e) > kSignificantDigits || n + e > kSignificantDigits) {
    *text++ = digit(0);
    if (n > 1) *text++ = '.';
    for (int k = 1; k < n; ++k) *text++ = digit(k);
    const int power = e + n - 1;
    *text++ = 'E';
    *text++ = power < 0 ? '-' : '+';
    const int magnitude = std::abs(power);
    if (magnitude >= 100) *text++ = static_cast<char>('0' + magnitude / 100);
    *text++ = static_cast<char>('0' + magnitude / 10 % 10);
    *text++ = static_cast<char>('0' + magnitude % 10);
    return text;
  }
  std::uint64_t plain = d.characters;
  int length = n;
  if (n + e <= 0) {
    // The point, -(n + e) zeros, the digits.
    const int before_digits = 1 - (n + e);
    plain = d.characters << 8 * before_digits | LowBytes(0x303030303030302E, before_digits);
    length = before_digits + n;
  } else if (e < 0) {
    // The n + e integer digits, the point, the -e decimals.
    const int integer_digits = n + e;
    plain = LowBytes(d.characters, integer_digits) | std::uint64_t{'.'} << 8 * integer_digits |
            (d.characters >> 8 * integer_digits) << 8 * (integer_digits + 1);
    length = n + 1;
  } else if (e > 0) {
    // The digits and e zeros, which the characters after dn already are.
    length = n + e;
  }
  std::memcpy(text, &plain, sizeof plain);
  return text + length;
}

// The eight decimal digits of a number below 10^8 as the characters of a word, the first
// digit in its lowest byte, so that a store puts them in order: four pairs of digits,
// each from a table.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kEightZeros = 0x3030303030303030;
constexpr auto kDigitPairs = [] {
  std::array<std::uint16_t, 100> pairs{};
  for (int pair = 0; pair < 100; ++pair) pairs[pair] = static_cast<std::uint16_t>(('0' + pair / 10) | ('0' + pair % 10) << 8);
  return pairs;
}();
std::uint64_t EightDigitCharacters(std::uint64_t value) {
  const std::uint64_t high = value / 10000, low = value % 10000;
  return std::uint64_t{kDigitPairs[high / 100]} | std::uint64_t{kDigitPairs[high % 100]} << 16 |
         std::uint64_t{kDigitPairs[low / 100]} << 32 | std::uint64_t{kDigitPairs[low % 100]} << 48;
}

// The digits of a whole number below 2^64, most significant first.
std::string_view DigitsOf(std::uint64_t value, char (&buffer)[20]) {
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string_view(buffer, end - buffer);
}

// The digits of 0 to 999: each entry its length, then the digits.
constexpr auto kSmallWholeDigits = [] {
  std::array<std::array<char, 4>, 1000> table{};
  for (int value = 0; value < 1000; ++value) {
    std::array<char, 4>& entry = table[value];
    entry[0] = static_cast<char>(value < 10 ? 1 : value < 100 ? 2 : 3);
    for (int k = entry[0], rest = value; k >= 1; --k, rest /= 10) entry[k] = static_cast<char>('0' + rest % 10);
  }
  return table;
}();

// The digits of a whole number below 10^7. Most printed numbers are below 1000 and take
// one copy from the table, with room for three digits wherever they end.
QUORVANE_INLINE char* WholeDigits(std::uint32_t value, char* text) {
  if (value >= kSmallWholeDigits.size()) return std::to_chars(text, text + kSignificantDigits, value).ptr;
  const std::array<char, 4>& entry = kSmallWholeDigits[value];
  std::memcpy(text, entry.data() + 1, 3);
  return text + entry[0];
}

// The digits of a magnitude that is not a whole number below 10^7, to seven significant
// digits; returns the end of what it wrote.
char* FractionalMagnitudeText(float magnitude, char* text) {
  const std::optional<SignificantDigits> quick = SignificantDigitsInAWord(magnitude);
  return FormattedDigits(quick ? *quick : SignificantDigitsExactly(magnitude), text);
}

// The magnitude with its framing. Whole numbers of up to seven digits are their digits;
// most printed numbers are, and take the short way inlined.
QUORVANE_INLINE void AppendMagnitude(TextBuffer& out, float magnitude, Framing framing) {
  char* text = out.Reserve(kLongestText);
  *text = framing.sign;
  text += framing.sign != '\0';
  if (magnitude < 1e7f && static_cast<float>(static_cast<std::uint32_t>(magnitude)) == magnitude) {
    text = WholeDigits(static_cast<std::uint32_t>(magnitude), text);
  } else {
    text = FractionalMagnitudeText(magnitude, text);
  }
  *text = ' ';
  out.Commit(text + framing.trailing_blank);
}

// The magnitude rounded to `places` decimals: all its digits with the point `places`
// from the right, so that the last `places` are the decimals and the others, if any,
// the integer digits (none below 1).
struct FixedDecimal {
  std::string digits;
  int integer_count = 0;
};

FixedDecimal FixedFromScaled(std::string_view scaled, int places) {
  scaled.remove_prefix(std::min(scaled.find_first_not_of('0'), scaled.size()));
  FixedDecimal fixed;
  fixed.digits.assign(std::max(0, places - static_cast<int>(scaled.size())), '0');
  fixed.digits += scaled;
  fixed.integer_count = static_cast<int>(fixed.digits.size()) - places;
  return fixed;
}

// Rounded to `places` decimals by the digit after the last kept one.
FixedDecimal RoundedToPlaces(float magnitude, int places) {
  if (const std::optional<std::uint64_t> rounded = RoundedScaledInAWord(magnitude, places)) {
    char buffer[20];
    return FixedFromScaled(*rounded == 0 ? "" : DigitsOf(*rounded, buffer), places);
  }
  return FixedFromScaled(RoundedScaledExactly(magnitude, places), places);
}

// The rounded magnitude of most masked values fits eight digits, which a word holds.
constexpr int kMostDecimalsInAWord = 7;
constexpr std::uint64_t kLargestInAWord = 99'999'999;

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

std::optional<SignificantDigits> SignificantDigitsInAWord(float magnitude) {
  if (!(magnitude > 1e-15f && magnitude < 1e8f)) return std::nullopt;
  // log10 of the magnitude from its binary exponent (1233 / 4096 is just below log10 2),
  // corrected below when off by one
  const int binary_exponent = static_cast<int>(std::bit_cast<std::uint32_t>(magnitude) >> 23) - 127;
  int k = 7 - ((binary_exponent * 1233) >> 12);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::uint64_t eight = FloorOfScaled(magnitude, k);
    if (eight == kNotScaled) return std::nullopt;
    if (eight < 10'000'000) {
      ++k;
    } else if (eight >= 100'000'000) {
      --k;
    } else {
      SignificantDigits significant;
      const std::uint64_t seven = eight / 10 + (eight % 10 >= 5 ? 1 : 0);
      if (seven == 10'000'000) {
        // The carry ran through all seven digits.
        significant.characters = kEightZeros | 1;
        significant.exponent = 8 - k;
      } else {
        // The seven digits and a "0" after them; trailing zeros go into the exponent.
        significant.characters = EightDigitCharacters(seven) >> 8 | std::uint64_t{'0'} << 56;
        significant.count = 8 - std::countl_zero(significant.characters ^ kEightZeros) / 8;
        significant.exponent = 1 - k + kSignificantDigits - significant.count;
      }
      return significant;
    }
  }
  return std::nullopt;
}

SignificantDigits SignificantDigitsExactly(float magnitude) {
  const ExactDecimal decimal = RoundedToSignificantDigits(ExactDecimalOf(magnitude), kSignificantDigits);
  SignificantDigits significant;
  significant.characters = kEightZeros;
  std::memcpy(&significant.characters, decimal.digits.data(), decimal.digits.size());
  significant.count = static_cast<int>(decimal.digits.size());
  significant.exponent = decimal.exponent;
  return significant;
}

std::optional<std::uint64_t> RoundedScaledInAWord(float magnitude, int places) {
  const std::uint64_t scaled = FloorOfScaled(magnitude, places + 1);
  if (scaled == kNotScaled) return std::nullopt;
  return scaled / 10 + (scaled % 10 >= 5 ? 1 : 0);
}

std::string RoundedScaledExactly(float magnitude, int places) {
  const ExactDecimal decimal = ExactDecimalOf(magnitude);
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
  return scaled;
}

void AppendSingleText(TextBuffer& out, float value) {
  AppendMagnitude(out, std::fabs(value), {value < 0 ? '-' : ' ', false});
}

void AppendIntegerText(TextBuffer& out, std::int16_t value) {
  char* text = out.Reserve(kLongestText);
  *text = value < 0 ? '-' : ' ';
  out.Commit(WholeDigits(static_cast<std::uint32_t>(std::abs(static_cast<int>(value))), text + 1));
}

void AppendNumberText(TextBuffer& out, float value) {
  AppendMagnitude(out, std::fabs(value), {value > 0 ? '\0' : value < 0 ? '-' : ' ', false});
}

void AppendDigits(TextBuffer& out, float value) { AppendMagnitude(out, std::fabs(value), {}); }

void AppendPrintItem(TextBuffer& out, float value) {
  AppendMagnitude(out, std::fabs(value), {value < 0 ? '-' : ' ', true});
}

void AppendPrintItem(TextBuffer& out, std::int16_t value) {
  AppendIntegerText(out, value);
  out.Append(' ');
}

void AppendMaskedText(TextBuffer& out, float value, std::string_view mask) {
  AppendMaskedText(out, value, ParseMask(mask));
}

void AppendMaskedText(TextBuffer& out, float value, const Mask& mask) {
  const bool negative = value < 0;
  // The magnitude rounded to the mask's decimals: its integer digits (none below 1) and
  // its decimals, from the eight digits of a word where they fit, in which case they are
  // also kept as words of their own, to be stored whole.
  std::string_view digits, decimals;
  char word[8];
  bool in_words = false;
  std::uint64_t digit_characters = 0, decimal_characters = 0;
  FixedDecimal fixed;
  const std::optional<std::uint64_t> rounded =
      mask.decimals <= kMostDecimalsInAWord ? RoundedScaledInAWord(std::fabs(value), mask.decimals) : std::nullopt;
  if (rounded && *rounded <= kLargestInAWord) {
    const std::uint64_t characters = EightDigitCharacters(*rounded);
    std::memcpy(word, &characters, sizeof word);
    // Counted apart from the digits, so that the layout need not wait for them.
    int integer_count = 0;
    for (int k = mask.decimals; k < 8; ++k) integer_count += *rounded >= static_cast<std::uint64_t>(kPowersOfTen[k]);
    digits = std::string_view(word + 8 - mask.decimals - integer_count, integer_count);
    decimals = std::string_view(word + 8 - mask.decimals, mask.decimals);
    in_words = true;
    digit_characters = integer_count == 0 ? 0 : characters >> 8 * (8 - mask.decimals - integer_count);
    decimal_characters = characters >> 8 * (7 - mask.decimals) >> 8;
  } else {
    fixed = RoundedToPlaces(std::fabs(value), mask.decimals);
    digits = std::string_view(fixed.digits).substr(0, fixed.integer_count);
    decimals = std::string_view(fixed.digits).substr(fixed.integer_count);
  }

  const int separators = mask.thousands && !digits.empty() ? (static_cast<int>(digits.size()) - 1) / 3 : 0;
  const int needed = static_cast<int>(digits.size()) + separators + (negative ? 1 : 0);
  const int overflow = needed - mask.integer_area;
  if (overflow > kMostOverflowShownInFull) {
    out.Append('%');
    if (negative) out.Append('-');
    out.Append(ScientificText(RoundedToSignificantDigits(ExactDecimalOf(std::fabs(value)), kSignificantDigits)));
    return;
  }
  // Padding or a "%", the sign, the integer digits with their separators, then the point
  // and the decimals.
  if (overflow > 0) {
    out.Append('%');
  } else {
    const bool leading_zero = digits.empty() && needed < mask.integer_area;
    out.AppendBlanks(mask.integer_area - needed - (leading_zero ? 1 : 0));
    if (leading_zero) out.Append(negative ? "-0"sv : "0"sv);
  }
  out.AppendIf(negative && (overflow > 0 || !digits.empty()), '-');
  if (separators == 0) {
    in_words ? out.AppendWord(digit_characters, digits.size()) : out.Append(digits);
  } else {
    for (std::size_t k = 0; k < digits.size(); ++k) {
      out.AppendIf(k != 0 && (digits.size() - k) % 3 == 0, ',');
      out.Append(digits[k]);
    }
  }
  if (mask.has_point) {
    out.Append('.');
    in_words ? out.AppendWord(decimal_characters, decimals.size()) : out.Append(decimals);
  }
}

namespace {

// The text an Append form writes, as a string of its own.
template <typename Value, typename... Rest>
std::string TextOf(void (*append)(TextBuffer&, Value, Rest...), Value value, Rest... rest) {
  TextBuffer text;
  append(text, value, rest...);
  return text.str();
}

}  // namespace

std::string SingleText(float value) { return TextOf(AppendSingleText, value); }
std::string IntegerText(std::int16_t value) { return TextOf(AppendIntegerText, value); }
std::string NumberText(float value) { return TextOf(AppendNumberText, value); }
std::string Digits(float value) { return TextOf(AppendDigits, value); }
std::string PrintItem(float value) { return TextOf<float>(AppendPrintItem, value); }
std::string PrintItem(std::int16_t value) { return TextOf<std::int16_t>(AppendPrintItem, value); }
std::string MaskedText(float value, std::string_view mask) {
  return TextOf<float, std::string_view>(AppendMaskedText, value, mask);
}

}  // namespace quorvane
