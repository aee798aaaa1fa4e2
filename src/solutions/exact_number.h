#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A rational number held exactly, in lowest terms with a positive denominator. Arithmetic
// that would leave 64 bits throws SolutionsError rather than print a wrong step.
class ExactRational {
 public:
  constexpr ExactRational() = default;
  constexpr ExactRational(std::int64_t integer) : numerator_(integer) {}  // NOLINT: an integer is a rational
  static ExactRational Of(std::int64_t numerator, std::int64_t denominator);

  std::int64_t numerator() const { return numerator_; }
  std::int64_t denominator() const { return denominator_; }
  bool IsInteger() const { return denominator_ == 1; }
  int Sign() const { return (numerator_ > 0) - (numerator_ < 0); }
  ExactRational Magnitude() const { return numerator_ < 0 ? -*this : *this; }

  friend ExactRational operator+(ExactRational a, ExactRational b);
  friend ExactRational operator-(ExactRational a, ExactRational b);
  friend ExactRational operator*(ExactRational a, ExactRational b);
  friend ExactRational operator/(ExactRational a, ExactRational b);
  ExactRational operator-() const;
  friend bool operator==(ExactRational a, ExactRational b) = default;
  friend bool operator<(ExactRational a, ExactRational b);

 private:
  std::int64_t numerator_ = 0;
  std::int64_t denominator_ = 1;
};

// A complex number with exact rational parts.
struct ExactComplex {
  ExactRational real;
  ExactRational imaginary;
  friend bool operator==(const ExactComplex&, const ExactComplex&) = default;
};

// "12", "-3/4", "-.72", "2.428571", "0.50": a whole number, a fraction of two whole
// numbers or a decimal, with an optional minus; nothing for anything else.
std::optional<ExactRational> ParseExactRational(std::string_view text);

// How the working writes a number: "-5/2", or in decimals ("-2.5", "0.25") where the
// worksheet's numbers are decimals and the number has a finite decimal form.
enum class NumberStyle { kFractions, kDecimals };
void AppendExactRational(std::string& out, ExactRational value, NumberStyle style);
// Whether the number is written with a "/", and so is bracketed as a coefficient or factor.
bool WrittenAsFraction(ExactRational value, NumberStyle style);
std::string ExactRationalText(ExactRational value, NumberStyle style = NumberStyle::kFractions);

// The value rounded to `significant_digits`, a half away from zero, written as a plain
// decimal: 23/29 to 7 digits is "0.7931034", -1/15 is "-0.06666667", 2/3 to 2 is "0.67".
void AppendRoundedDecimal(std::string& out, ExactRational value, int significant_digits);
// The significant digits of a decimal as a key prints it: 7 for "-6.666667E-02",
// ".2222222" and "2.428571", 1 for "0" and "0.5".
int SignificantDigits(std::string_view decimal);

// The whole square root of a non-negative rational that is a square; nothing otherwise.
std::optional<ExactRational> ExactSquareRoot(ExactRational value);

}  // namespace quorvane
