/*
 * Draws random systems of two linear equations in x and y, and turns them into the text of
 * worksheet, answer key and preview. A draw picks the solution and the coefficients first and
 * computes the constants from them, so the solution holds by construction; attempts that are
 * singular or have too large constants are thrown away and drawn again. Worksheet systems take
 * their coefficient magnitudes from pools that FillSystemPools must have filled before
 * GenerateSystem runs, while the preview draws its own. The text functions read the stored rows
 * and solutions and append to a caller's buffer, with string versions wrapped around them.
 */
#include "systems/systems_problems.h"

#include <cmath>
#include <cstdlib>

#include "numbers/fraction.h"
#include "numbers/number_text.h"
#include "numbers/typed_number.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

constexpr int kPoolSize = 100;
// The x term of the preview's fractional lines ends where the " = " starts, at screen
// column 32 for lines that start at column 18.
constexpr std::size_t kPreviewFractionalTermWidth = 32 - 18;

// The index is drawn from 1 up, so slot 0 of the pool is not used. The magnitude is drawn before
// the sign; swapping the two draws would change every system that a given seed produces.
inline float SignedPoolCoefficient(RandomGenerator& random, const std::array<float, 101>& pool) {
  const float magnitude = pool[random.RandomInt(kPoolSize)];
  return static_cast<float>(random.RandomSign()) * magnitude;
}

inline float SignedRandomInt(RandomGenerator& random, std::int16_t range) {
  const float magnitude = random.RandomInt(range);
  return magnitude * static_cast<float>(random.RandomSign());
}

// u × (−1)^s ÷ w cut downwards to `places` decimals, in exact integer arithmetic.
inline float DecimalVariable(RandomGenerator& random, std::int16_t range, std::int16_t places) {
  // The parity of s alone picks the sign. With u = 7, s = 1, w = 3 and one place, scaled is -70,
  // the quotient -23 leaves a remainder, cut becomes -24 and the result is -2.4. As w is at least
  // 1, the magnitude stays within the range; a small positive quotient such as 1 ÷ 20 becomes 0.
  const int u = random.RandomInt(range);
  const int s = random.RandomInt(10);
  const int w = random.RandomInt(range);
  const int scale = places == 2 ? 100 : 10;
  const int scaled = (s % 2 == 0 ? u : -u) * scale;
  // Integer division drops the fraction towards zero, so an inexact negative quotient needs one
  // less to be cut downwards.
  const int cut = scaled / w - (scaled % w != 0 && scaled < 0 ? 1 : 0);
  return static_cast<float>(static_cast<double>(cut) / scale);
}

// Zero means that the two lines are parallel or the same, so there is no single solution. The
// products are formed in double, where the product of two singles is exact, so comparing with 0 is
// reliable.
double Determinant(const DrawnSystem& s) {
  return static_cast<double>(s.first[0]) * s.second[1] - static_cast<double>(s.first[1]) * s.second[0];
}

// The sum is formed in double and rounded to a single once, at the end.
float Constant(float a, float x, float b, float y) {
  return static_cast<float>(static_cast<double>(a) * x + static_cast<double>(b) * y);
}

// c = a × (x numerator) ÷ (x denominator) + b × (y numerator) ÷ (y denominator)
float FractionalConstant(float a, float b, const std::array<float, 4>& solution) {
  // Multiplying before dividing keeps whole terms exact. With a = -12, b = -35, x = 5/3 and y =
  // -7/5 the terms are -60 ÷ 3 = -20 and 245 ÷ 5 = 49, so the constant is 29; 5 ÷ 3 on its own
  // would already be rounded. Neither denominator may be 0.
  return static_cast<float>(static_cast<double>(solution[0]) * a / solution[2] +
                            static_cast<double>(solution[1]) * b / solution[3]);
}

// The bound is strict: with range 20 a constant of 199 passes and 200 does not.
bool WithinLimit(const DrawnSystem& s, std::int16_t range) {
  const float limit = 10.0f * range;
  return std::fabs(s.first[2]) < limit && std::fabs(s.second[2]) < limit;
}

bool ConstantsWhole(const DrawnSystem& s) {
  return s.first[2] == std::floor(s.first[2]) && s.second[2] == std::floor(s.second[2]);
}

// Coefficients and solution must be set before this runs, since both constants are derived from
// them.
void ComputeConstants(DrawnSystem& s) {
  s.first[2] = Constant(s.first[0], s.solution[0], s.first[1], s.solution[1]);
  s.second[2] = Constant(s.second[0], s.solution[0], s.second[1], s.solution[1]);
}

void ComputeFractionalConstants(DrawnSystem& s) {
  s.first[2] = FractionalConstant(s.first[0], s.first[1], s.solution);
  s.second[2] = FractionalConstant(s.second[0], s.second[1], s.solution);
}

// The numerator and denominator of x, then of y, each 1 to half the range with a sign.
inline void DrawFractionalSolution(RandomGenerator& random, std::int16_t half, DrawnSystem& s) {
  // Each numerator is drawn just before its denominator, which sits two slots further on, hence
  // the order 0, 2, 1, 3.
  s.solution[0] = SignedRandomInt(random, half);
  s.solution[2] = SignedRandomInt(random, half);
  s.solution[1] = SignedRandomInt(random, half);
  s.solution[3] = SignedRandomInt(random, half);
}

// Maps 1 to the first equation and any other k to the second, so the loops over k can fill both.
std::array<float, 3>& Row(DrawnSystem& s, int k) { return k == 1 ? s.first : s.second; }

// Repeats whole attempts until one passes the checks, so the number of random draws used differs
// from system to system.
DrawnSystem DrawWorksheetSystem(RandomGenerator& random, const SystemPools& pools, std::int16_t kind,
                                std::int16_t range, std::int16_t places) {
  const auto half = static_cast<std::int16_t>(range / 2);
  for (;;) {
    DrawnSystem s;
    if (kind == kFractionalSolutions) {
      DrawFractionalSolution(random, half, s);
      // A zero determinant redraws only the coefficients and keeps the solution. Constants beyond
      // the limit discard the solution as well, since the outer loop starts afresh.
      do {
        for (int k = 1; k <= 2; ++k) {
          // Each coefficient is a multiple of its variable's denominator, which makes a × x whole:
          // with x = 5/3 and a pool value of 4 the coefficient is 12 and the term 20.
          Row(s, k)[0] = s.solution[2] * SignedPoolCoefficient(random, pools.XCoefPool);
          Row(s, k)[1] = s.solution[3] * SignedPoolCoefficient(random, pools.YCoefPool);
        }
      } while (Determinant(s) == 0);
      ComputeFractionalConstants(s);
      if (WithinLimit(s, range) && ConstantsWhole(s)) return s;
      continue;
    }
    for (int k = 1; k <= 2; ++k) {
      Row(s, k)[0] = SignedPoolCoefficient(random, pools.XCoefPool);
      Row(s, k)[1] = SignedPoolCoefficient(random, pools.YCoefPool);
      // x is drawn after the first equation's coefficients and y after the second's, so this order
      // is part of what a seed reproduces.
      s.solution[k - 1] =
          kind == kDecimalSolutions ? DecimalVariable(random, range, places) : SignedRandomInt(random, range);
    }
    if (Determinant(s) == 0) continue;
    ComputeConstants(s);
    if (WithinLimit(s, range)) return s;
  }
}

// The sign and the reduced magnitudes of a fraction: "-3/2", "2".
void AppendFractionText(TextBuffer& out, float numerator, float denominator) {
  // Negative only when exactly one part is: 6/-4 gives "-3/2", while -4/-2 gives "2".
  const bool negative = (numerator < 0) != (denominator < 0);
  // Whole numbers held as singles, so the conversion is exact. Reduced as magnitudes: the
  // reduced magnitudes are the same whichever part Euclid leaves the sign on.
  auto p = static_cast<std::int16_t>(std::fabs(numerator));
  auto q = static_cast<std::int16_t>(std::fabs(denominator));
  ReduceFraction(p, q);
  out.AppendIf(negative, '-');
  AppendNumberText(out, static_cast<float>(p));
  const float reduced_q = static_cast<float>(q);
  // A whole value ends here, without a "/1".
  if (reduced_q == 1) return;
  out.Append('/');
  AppendNumberText(out, reduced_q);
}

std::string FractionText(float numerator, float denominator) {
  TextBuffer text;
  AppendFractionText(text, numerator, denominator);
  return text.str();
}

// The magnitude of a coefficient, left out when it is 1.
void AppendCoefficientText(TextBuffer& out, float magnitude) {
  if (magnitude != 1) AppendNumberText(out, magnitude);
}

// A constant of the decimal kind: its number text read back and laid out with two decimals.
// Below 1000 the seven digits of the text lie within 0.00011 of the constant, so unless it
// is that near a rounding boundary of the cents, reading back changes nothing.
void AppendDecimalConstantText(TextBuffer& out, float constant) {
  constexpr Mask kMask = ParseMask("#,###.##");
  // The 0.00011 of the text is 0.011 in cents, which the margin of 0.02 covers. For 1.125 the
  // cents are 112.5, right on a boundary, so the value goes through its text. The size test comes
  // first and keeps the conversion to int in range.
  const double cents = std::fabs(static_cast<double>(constant)) * 100;
  if (cents < 100'000 && std::fabs(cents - static_cast<double>(static_cast<int>(cents)) - 0.5) > 0.02) {
    return AppendMaskedText(out, constant, kMask);
  }
  // If the text can't be read as a number, the constant itself is laid out.
  AppendMaskedText(out, ParseTypedNumber(NumberText(constant)).value_or(constant), kMask);
}

std::string PreviewEquation(const std::array<float, 3>& row, std::int16_t kind) {
  const float a = row[0], b = row[1], c = row[2];
  const std::string sign = b >= 0 ? " + " : " - ";
  const float b_magnitude = std::fabs(b);
  // A coefficient of 1 or -1 is written as blanks and a sign in place of the digit, unlike on the
  // printed sheet, where it is simply left out.
  std::string line = a == 1 ? "  x" : a == -1 ? " -x" : NumberText(a) + "x";
  line += sign + (b_magnitude == 1 ? std::string(" y") : NumberText(b_magnitude) + "y");
  if (kind == kFractionalSolutions) {
    // Pads but does not shorten: "-7x + 30y" has 9 characters and gets 5 blanks, while a line
    // longer than 14 pushes its equals sign to the right.
    if (line.size() < kPreviewFractionalTermWidth) line.resize(kPreviewFractionalTermWidth, ' ');
  } else {
    line += "   ";
  }
  return line + " = " + PrintItem(c);
}

}  // namespace

// Filling starts at 1 to match the index that the draws use. Pools left at zero would make every
// determinant 0, and the worksheet draw would then never finish.
void FillSystemPools(RandomGenerator& random, std::int16_t range, SystemPools& pools) {
  for (int j = 1; j <= kPoolSize; ++j) {
    pools.XCoefPool[j] = random.RandomInt(range);
    pools.YCoefPool[j] = random.RandomInt(range);
  }
}

void GenerateSystem(RandomGenerator& random, const SystemPools& pools, int i, std::int16_t kind, std::int16_t range,
                    std::int16_t places, Systems& systems) {
  // The attempts draw on a copy of the generator, which stays in a register while they
  // last; the generator then takes its state.
  RandomGenerator draws = random;
  const DrawnSystem s = DrawWorksheetSystem(draws, pools, kind, range, places);
  // Without this the next system would start from the same state and repeat the same draws.
  random = draws;
  // The index is not checked, so i must lie within the count that systems was built for, plus 2.
  systems.FirstEquation[i] = s.first;
  systems.SecondEquation[i] = s.second;
  systems.SystemSolution[i] = s.solution;
}

// Works like the worksheet draw, but takes coefficients straight from the generator and handles
// each kind in its own branch.
DrawnSystem DrawSystemsPreview(RandomGenerator& random, std::int16_t kind, std::int16_t range, std::int16_t places) {
  const auto half = static_cast<std::int16_t>(range / 2);
  for (;;) {
    DrawnSystem s;
    if (kind == kIntegralSolutions) {
      do {
        s.first[0] = SignedRandomInt(random, range);
        s.first[1] = SignedRandomInt(random, range);
        s.second[0] = SignedRandomInt(random, range);
        s.second[1] = SignedRandomInt(random, range);
      } while (Determinant(s) == 0);
      // Whole solutions are kept to half the range here, so with range 20 x and y reach at most
      // 10; the worksheet draw uses the full range.
      s.solution[0] = SignedRandomInt(random, half);
      s.solution[1] = SignedRandomInt(random, half);
      ComputeConstants(s);
      if (WithinLimit(s, range)) return s;
    } else if (kind == kFractionalSolutions) {
      DrawFractionalSolution(random, half, s);
      do {
        for (int k = 1; k <= 2; ++k) {
          // The denominator multiplies a magnitude of up to half the range, which keeps the terms
          // whole as in the worksheet draw.
          const float x_magnitude = random.RandomInt(half);
          Row(s, k)[0] = x_magnitude * s.solution[2] * static_cast<float>(random.RandomSign());
          const float y_magnitude = random.RandomInt(half);
          Row(s, k)[1] = y_magnitude * s.solution[3] * static_cast<float>(random.RandomSign());
        }
      } while (Determinant(s) == 0);
      ComputeFractionalConstants(s);
      if (WithinLimit(s, range) && ConstantsWhole(s)) return s;
    } else {
      // The variables are drawn inside this loop, so a singular attempt replaces them along with
      // the coefficients.
      do {
        for (int k = 1; k <= 2; ++k) {
          Row(s, k)[0] = SignedRandomInt(random, range);
          Row(s, k)[1] = SignedRandomInt(random, range);
          s.solution[k - 1] = DecimalVariable(random, range, places);
        }
      } while (Determinant(s) == 0);
      ComputeConstants(s);
      if (WithinLimit(s, range)) return s;
    }
  }
}

void AppendEquationLineText(TextBuffer& out, const Systems& systems, int i, int row, std::int16_t kind) {
  const std::array<float, 3>& equation = row == 1 ? systems.FirstEquation[i] : systems.SecondEquation[i];
  const float a = equation[0], b = equation[1], c = equation[2];
  // A positive first coefficient gets a blank where the minus would stand, which keeps the digits
  // of both equations aligned.
  out.Append(a < 0 ? '-' : ' ');
  AppendCoefficientText(out, std::fabs(a));
  out.Append(b < 0 ? "x - "sv : "x + "sv);
  AppendCoefficientText(out, std::fabs(b));
  if (kind == kDecimalSolutions) {
    // The decimal kind has fewer blanks before the equals sign because the mask pads the constant
    // itself.
    out.Append("y = ");
    return AppendDecimalConstantText(out, c);
  }
  out.Append("y    = ");
  AppendNumberText(out, c);
}

std::string EquationLineText(const Systems& systems, int i, int row, std::int16_t kind) {
  TextBuffer text;
  AppendEquationLineText(text, systems, i, row, kind);
  return text.str();
}

void AppendSystemAnswerText(TextBuffer& out, const Systems& systems, int i, int variable, std::int16_t kind) {
  const std::array<float, 4>& solution = systems.SystemSolution[i];
  out.Append(variable == 1 ? "x = "sv : "y = "sv);
  // The numerator is at variable - 1 and the denominator two slots on, so y reads slots 1 and 3.
  if (kind == kFractionalSolutions) return AppendFractionText(out, solution[variable - 1], solution[variable + 1]);
  AppendPrintItem(out, solution[variable - 1]);
}

std::string SystemAnswerText(const Systems& systems, int i, int variable, std::int16_t kind) {
  TextBuffer text;
  AppendSystemAnswerText(text, systems, i, variable, kind);
  return text.str();
}

std::array<std::string, 3> PreviewLines(const DrawnSystem& system, std::int16_t kind) {
  std::string solution;
  if (kind == kFractionalSolutions) {
    solution = "x = " + FractionText(system.solution[0], system.solution[2]) + "   y = " +
               FractionText(system.solution[1], system.solution[3]);
  } else {
    solution = "x = " + PrintItem(system.solution[0]) + "   y = " + PrintItem(system.solution[1]);
  }
  return {PreviewEquation(system.first, kind), PreviewEquation(system.second, kind), solution};
}

}  // namespace quorvane
