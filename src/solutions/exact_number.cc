/*
 * Computes with fractions held exactly in two 64-bit integers, and reads and writes them as text.
 * Results are brought to lowest terms with a positive denominator by ExactRational::Of, and the
 * arithmetic, the decimal test and the square root rely on that form. Sums and products go through
 * checked helpers that throw SolutionsError instead of wrapping, so a caller gets an exact value
 * or an exception. Rounding happens only in AppendRoundedDecimal, which works in 128 bits and
 * affects the text alone.
 */
#include "solutions/exact_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "solutions/solutions.h"

namespace quorvane {
namespace {

[[noreturn]] void TooLarge() { throw SolutionsError("a number of the working is too large to hold exactly"); }

// Refusing INT64_MIN as a result means that whatever passes here can be negated without overflow.
std::int64_t Checked(std::int64_t a, std::int64_t b, bool multiply) {
  std::int64_t result = 0;
  // INT64_MIN too, whose magnitude no int64 holds.
  if (multiply ? __builtin_mul_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result)) TooLarge();
  if (result == INT64_MIN) TooLarge();
  return result;
}
std::int64_t Times(std::int64_t a, std::int64_t b) { return Checked(a, b, true); }

// Stein's binary algorithm: shifts where Euclid's divides, the working's most frequent
// operation. Either part may be negative; the divisor is not.
std::int64_t Gcd(std::int64_t a, std::int64_t b) {
  // The magnitude is formed in unsigned arithmetic, where negating INT64_MIN is defined.
  std::uint64_t u = a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a);
  std::uint64_t v = b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b);
  // The other number is the divisor when one is 0. Returning here also keeps 0 from the bit counts
  // below, which are undefined for it.
  if (u == 0 || v == 0) return static_cast<std::int64_t>(u | v);
  // The power of two common to both, put back at the end. For 12 and 18 it is 1 bit: u becomes 3,
  // v goes 9, 6, 3, 0, and 3 shifted by 1 gives 6.
  const int shift = __builtin_ctzll(u | v);
  u >>= __builtin_ctzll(u);
  do {
    v >>= __builtin_ctzll(v);
    // Keeps the smaller in u so that the subtraction cannot wrap. Both are odd here, so the
    // difference is even and the next pass shifts it at least once.
    if (u > v) std::swap(u, v);
    v -= u;
  } while (v != 0);
  return static_cast<std::int64_t>(u << shift);
}
std::int64_t Plus(std::int64_t a, std::int64_t b) { return Checked(a, b, false); }

}  // namespace

ExactRational ExactRational::Of(std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) throw SolutionsError("the working divides by zero");
  // Tested before the sign moves to the numerator, since neither INT64_MIN could be negated. Of(6,
  // -4) becomes -6/4 and then -3/2, and a zero numerator becomes 0/1 because its divisor is the
  // whole denominator.
  if (numerator == INT64_MIN || denominator == INT64_MIN) TooLarge();
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  if (denominator == 1) return ExactRational(numerator);
  const std::int64_t divisor = Gcd(numerator, denominator);
  ExactRational value;
  value.numerator_ = numerator / divisor;
  value.denominator_ = denominator / divisor;
  return value;
}

ExactRational operator+(ExactRational a, ExactRational b) {
  if (a.denominator_ == 1 && b.denominator_ == 1) return ExactRational(Plus(a.numerator_, b.numerator_));
  // Uses the least common denominator to keep the products small: 1/6 + 1/4 has divisor 2, so 1 x
  // 2 + 1 x 3 = 5 over 6 x 2 = 12. Of still has to reduce, as 1/6 + 1/3 comes to 3/6.
  const std::int64_t divisor = Gcd(a.denominator_, b.denominator_);
  const std::int64_t numerator =
      Plus(Times(a.numerator_, b.denominator_ / divisor), Times(b.numerator_, a.denominator_ / divisor));
  return ExactRational::Of(numerator, Times(a.denominator_, b.denominator_ / divisor));
}

ExactRational operator-(ExactRational a, ExactRational b) { return a + -b; }

ExactRational operator*(ExactRational a, ExactRational b) {
  if (a.denominator_ == 1 && b.denominator_ == 1) return ExactRational(Times(a.numerator_, b.numerator_));
  // Crosswise reduced first, so that products of results in lowest terms stay small.
  const std::int64_t first = Gcd(a.numerator_, b.denominator_), second = Gcd(b.numerator_, a.denominator_);
  const std::int64_t one = first == 0 ? 1 : first, other = second == 0 ? 1 : second;
  return ExactRational::Of(Times(a.numerator_ / one, b.numerator_ / other),
                           Times(a.denominator_ / other, b.denominator_ / one));
}

ExactRational operator/(ExactRational a, ExactRational b) {
  if (b.numerator_ == 0) throw SolutionsError("the working divides by zero");
  // Of moves the sign of a negative divisor up: 1/2 divided by -3/4 becomes 1/2 x -4/3 = -2/3.
  return a * ExactRational::Of(b.denominator_, b.numerator_);
}

ExactRational ExactRational::operator-() const {
  if (numerator_ == INT64_MIN) TooLarge();
  ExactRational value = *this;
  value.numerator_ = -numerator_;
  return value;
}

// Compares through an exact subtraction, so it can throw for two values whose difference does not
// fit.
bool operator<(ExactRational a, ExactRational b) { return (a - b).Sign() < 0; }

std::optional<ExactRational> ParseExactRational(std::string_view text) {
  // The sign is taken off first and applied at the end, because the whole part of -0.5 is 0 and
  // could not carry it.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  auto whole = [](std::string_view digits) -> std::optional<std::int64_t> {
    std::int64_t value = 0;
    // from_chars stops at the first character that is no digit, so the end is compared too;
    // otherwise 12x would pass as 12.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || digits.front() == '+') {
      return std::nullopt;
    }
    return value;
  };

  std::optional<ExactRational> value;
  if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
    const auto numerator = whole(text.substr(0, slash)), denominator = whole(text.substr(slash + 1));
    // A zero denominator is answered here with nullopt, where Of would throw.
    if (!numerator || !denominator || *denominator == 0) return std::nullopt;
    value = ExactRational::Of(*numerator, *denominator);
  } else if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
    const std::string_view integer = text.substr(0, point), decimals = text.substr(point + 1);
    // Twelve decimals keep the scale within 10^12. A missing whole part is read as 0, so .5 is
    // accepted, but 5. is not.
    if (decimals.empty() || decimals.size() > 12) return std::nullopt;
    const auto whole_part = integer.empty() ? std::optional<std::int64_t>(0) : whole(integer);
    const auto fraction_part = whole(decimals);
    if (!whole_part || !fraction_part) return std::nullopt;
    std::int64_t scale = 1;
    for (std::size_t k = 0; k < decimals.size(); ++k) scale *= 10;
    // 2.25 becomes 2 x 100 + 25 = 225 over 100, reduced to 9/4. A whole part too large to scale
    // throws from Times and does not give nullopt.
    value = ExactRational::Of(Plus(Times(*whole_part, scale), *fraction_part), scale);
  } else {
    const auto integer = whole(text);
    if (!integer) return std::nullopt;
    value = ExactRational(*integer);
  }
  return negative ? -*value : *value;
}

namespace {

void AppendInteger(std::string& out, std::int64_t value) {
  // An int64 takes at most 20 characters with its sign, so to_chars has room enough.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// The number of decimals of a denominator made of twos and fives only, else -1.
int DecimalPlaces(std::int64_t denominator) {
  // 40 is 2 x 2 x 2 x 5, so 1/40 needs 3 decimals, 0.025; 12 leaves a 3 and gives -1. The
  // denominator must not be 0, for which the first loop would never end.
  int twos = 0, fives = 0;
  for (; denominator % 2 == 0; denominator /= 2) ++twos;
  for (; denominator % 5 == 0; denominator /= 5) ++fives;
  return denominator == 1 ? std::max(twos, fives) : -1;
}

}  // namespace

void AppendExactRational(std::string& out, ExactRational value, NumberStyle style) {
  const int places = style == NumberStyle::kDecimals ? DecimalPlaces(value.denominator()) : -1;
  if (value.IsInteger() || places < 0) {
    AppendInteger(out, value.numerator());
    if (!value.IsInteger()) {
      out += '/';
      AppendInteger(out, value.denominator());
    }
    return;
  }
  std::int64_t scale = 1;
  // Throws when more than 18 decimals are needed, since 10^19 does not fit: a denominator of 2^19
  // is such a case.
  for (int k = 0; k < places; ++k) scale = Times(scale, 10);
  const std::int64_t scaled = Times(value.Magnitude().numerator(), scale / value.denominator());
  // The sign is written apart because the whole part may be 0. For -1/40 the scaled value is 25 of
  // 1000: "-0." follows, then one zero of padding, then 25.
  if (value.Sign() < 0) out += '-';
  AppendInteger(out, scaled / scale);
  out += '.';
  std::string decimals;
  AppendInteger(decimals, scaled % scale);
  out.append(places - decimals.size(), '0');
  out += decimals;
}

bool WrittenAsFraction(ExactRational value, NumberStyle style) {
  // Mirrors the choice made in AppendExactRational, so the two must change together.
  return !value.IsInteger() && (style == NumberStyle::kFractions || DecimalPlaces(value.denominator()) < 0);
}

std::string ExactRationalText(ExactRational value, NumberStyle style) {
  std::string text;
  AppendExactRational(text, value, style);
  return text;
}

void AppendRoundedDecimal(std::string& out, ExactRational value, int significant_digits) {
  using Wide = unsigned __int128;
  // With operands held to 2^120, the 2 * n + d of the rounding step still fits in 128 bits.
  constexpr Wide kLimit = Wide(1) << 120;
  auto times = [](Wide a, Wide b) {
    if (b != 0 && a > kLimit / b) TooLarge();
    return a * b;
  };
  auto times_ten = [&](Wide w) { return times(w, 10); };
  // Zero is written apart because scaling it by ten would never bring it up to the lower bound.
  if (value.Sign() == 0) {
    out += '0';
    return;
  }
  // value = n/d; scaled by 10^shift so that it has `significant_digits` before the point.
  Wide n = static_cast<Wide>(value.Magnitude().numerator()), d = static_cast<Wide>(value.denominator());
  int shift = 0;
  Wide low = 1;  // 10^(significant_digits - 1)
  for (int k = 1; k < significant_digits; ++k) low = times_ten(low);
  const Wide high = times_ten(low);
  while (n < times(low, d)) n = times_ten(n), ++shift;
  while (n >= times(high, d)) d = times_ten(d), --shift;
  // Rounds to nearest, halves away from zero since n is a magnitude. For 2/3 to 3 digits n is 2000
  // and d is 3, shift is 3, and 4003 / 6 gives 667, written 0.667.
  Wide rounded = (2 * n + d) / (2 * d);
  // Rounding can add a digit: 999.6 to 3 digits comes to 1000, which becomes 100 with the shift
  // one lower and is still written 1000.
  if (rounded == high) rounded /= 10, --shift;

  std::string digits;
  for (; rounded > 0; rounded /= 10) digits.insert(digits.begin(), static_cast<char>('0' + rounded % 10));
  if (shift <= 0) {
    digits.append(-shift, '0');
  } else {
    if (static_cast<int>(digits.size()) <= shift) digits.insert(0, shift + 1 - digits.size(), '0');
    digits.insert(digits.size() - shift, 1, '.');
    // The point is already in place, so this stops there at the latest and keeps the zeros of the
    // whole part: 2.00 becomes 2. and then 2.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
  }
  if (value.Sign() < 0) out += '-';
  out += digits;
}

int SignificantDigits(std::string_view decimal) {
  decimal = decimal.substr(0, decimal.find_first_of("Ee"));
  int count = 0;
  bool started = false;
  for (const char c : decimal) {
    if (c < '0' || c > '9') continue;
    // Leading zeros do not count but later ones do: 0.0250 has 3 digits. Text made of zeros alone
    // counts as 1.
    started |= c != '0';
    count += started;
  }
  return std::max(count, 1);
}

std::optional<ExactRational> ExactSquareRoot(ExactRational value) {
  if (value.Sign() < 0) return std::nullopt;
  // The double estimate may be slightly off for large n, as a double holds 53 bits, so the two
  // loops step it to the exact floor of the root.
  auto root = [](std::int64_t n) -> std::optional<std::int64_t> {
    // Compared by division, so that no square leaves 64 bits.
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && r > n / r) --r;
    while (r + 1 <= n / (r + 1)) ++r;
    return r * r == n ? std::optional<std::int64_t>(r) : std::nullopt;
  };
  // In lowest terms a fraction is a square only if both its parts are, so testing them apart is
  // enough: 8/18 is held as 4/9 and gives 2/3.
  const auto numerator = root(value.numerator()), denominator = root(value.denominator());
  if (!numerator || !denominator) return std::nullopt;
  return ExactRational::Of(*numerator, *denominator);
}

}  // namespace quorvane
