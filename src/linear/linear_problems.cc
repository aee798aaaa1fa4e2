/*
 * Draws problems of the form Ax + B = C at random, redrawing until the root suits the wanted kind,
 * and turns them and their answers into text. Problems of a set take their coefficients from
 * pools, which must be filled first, and are stored by index for the text functions to read later.
 * A preview skips the pools, drawing from the generator directly and returning finished text. Both
 * paths depend on the order of the random draws: swapping two of them changes what a given
 * generator state produces.
 */
#include "linear/linear_problems.h"

#include <cmath>
#include <cstdlib>

#include "numbers/fraction.h"
#include "numbers/number_text.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

// The pools have 101 entries and are filled from 1 to 100; entry 0 is not written here.
constexpr int kPoolSize = 100;

int SignOf(float value) { return (value > 0) - (value < 0); }

// (-1)^RandomInt(10), as the pools and problems apply it.
float RandomSignFactor(RandomGenerator& random) { return static_cast<float>(random.RandomSign()); }

inline float PoolEntry(RandomGenerator& random, const std::array<float, 101>& pool) { return pool[random.RandomInt(kPoolSize)]; }

// The entry is drawn in a statement of its own because the operands of a product have no fixed
// order of evaluation. The sign multiplies whatever the pool holds, so an entry of -4 with a
// factor of -1 gives 4.
inline float SignedPoolEntry(RandomGenerator& random, const std::array<float, 101>& pool) {
  const float entry = PoolEntry(random, pool);
  return RandomSignFactor(random) * entry;
}

// The root text of a fraction: "3/4", "-5/2" where the numerator and denominator differ
// in sign, "7" when it reduces to a whole number.
struct ReducedFraction {
  std::int16_t numerator;
  std::int16_t denominator;
};
// Both signs are dropped here, so the caller must work out the sign from the original values. The
// rounded magnitudes have to fit in 16 bits.
ReducedFraction ReducedMagnitudes(float numerator, float denominator) {
  auto p = static_cast<std::int16_t>(std::nearbyint(std::fabs(numerator)));
  auto q = static_cast<std::int16_t>(std::nearbyint(std::fabs(denominator)));
  ReduceFraction(p, q);
  return {p, q};
}

void AppendFractionDigits(TextBuffer& out, const ReducedFraction& fraction) {
  AppendNumberText(out, fraction.numerator);
  if (fraction.denominator == 1) return;
  out.Append('/');
  AppendNumberText(out, fraction.denominator);
}

std::string FractionDigits(const ReducedFraction& fraction) {
  TextBuffer text;
  AppendFractionDigits(text, fraction);
  return text.str();
}

struct PreviewCoefficients {
  std::int16_t A, B, C;
};

std::int16_t SignedRandomInt(RandomGenerator& random, std::int16_t range) {
  const std::int16_t magnitude = random.RandomInt(range);
  return static_cast<std::int16_t>(magnitude * random.RandomSign());
}

// Redraws all three coefficients until the root fits. For whole roots, A=2, B=3, C=9 gives 3 and
// passes, while A=2, B=9, C=3 gives -3, whose magnitude 3 differs from the truncated -3, and is
// redrawn. A root of zero passes for whole roots but not for integer ones. Fractional and decimal
// kinds keep the first draw.
PreviewCoefficients DrawPreview(RandomGenerator& random, std::int16_t kind, std::int16_t range) {
  for (;;) {
    PreviewCoefficients c{};
    if (kind == kWholeRoots) {
      c.A = random.RandomInt(range);
      c.B = random.RandomInt(range);
      c.C = random.RandomInt(range);
    } else {
      c.A = SignedRandomInt(random, range);
      c.B = SignedRandomInt(random, range);
      c.C = SignedRandomInt(random, range);
    }
    const int difference = c.C - c.B;
    const float quotient = static_cast<float>(difference) / c.A;
    const int truncated = difference / c.A;
    if (kind == kWholeRoots && std::fabs(quotient) == truncated) return c;
    if (kind == kIntegerRoots && difference != 0 && quotient == truncated) return c;
    if (kind == kFractionalRoots || kind == kDecimalRoots) return c;
  }
}

// Sign of A, digits of A (none for 1), "x" and the operator: " 3x + ", "-x - ".
std::string PreviewLeftSide(const PreviewCoefficients& c) {
  return std::string(c.A < 0 ? "-" : " ") + (std::abs(c.A) == 1 ? "" : Digits(c.A)) + "x" +
         (c.B < 0 ? " - " : " + ");
}

// The sign of B already ends the left side, so only its digits go here. A C that is not negative
// gets a space where the minus would stand.
std::string PreviewRightSide(const PreviewCoefficients& c) {
  return Digits(c.B) + " = " + (c.C < 0 ? "-" : " ") + Digits(c.C);
}

}  // namespace

void FillCoefficientPools(RandomGenerator& random, std::int16_t range, CoefficientPools& pools) {
  for (int j = 1; j <= kPoolSize; ++j) {
    pools.PoolA[j] = random.RandomInt(range);
    const float magnitude = random.RandomInt(range);
    // An even draw keeps the magnitude positive and an odd one negates it, so 4 gives plus and 7
    // gives minus. The bound of this draw is the index itself, not the range.
    pools.PoolB[j] = magnitude * (random.RandomInt(static_cast<std::int16_t>(j)) % 2 == 0 ? 1.0f : -1.0f);
    pools.PoolC[j] = random.RandomInt(range);
  }
}

// The pools are only read, and the result goes to slot i of the problem arrays. The kind decides
// which coefficients get a fresh random sign: none for whole roots, B and C for decimal ones, all
// three otherwise.
void GenerateLinearProblem(RandomGenerator& random, const CoefficientPools& pools, int i, std::int16_t kind,
                           LinearProblems& problems) {
  // The attempts draw on a copy of the generator, which stays in a register while they
  // last; the generator then takes its state.
  RandomGenerator draws = random;
  float a = 0, b = 0, c = 0;
  for (;;) {
    if (kind == kWholeRoots) {
      a = PoolEntry(draws, pools.PoolA);
      b = PoolEntry(draws, pools.PoolB);
      c = PoolEntry(draws, pools.PoolC);
    } else if (kind == kDecimalRoots) {
      a = PoolEntry(draws, pools.PoolA);
      b = SignedPoolEntry(draws, pools.PoolB);
      c = SignedPoolEntry(draws, pools.PoolC);
    } else {
      a = SignedPoolEntry(draws, pools.PoolA);
      b = SignedPoolEntry(draws, pools.PoolB);
      c = SignedPoolEntry(draws, pools.PoolC);
    }
    const float difference = c - b;
    const float quotient = difference / a;
    // Integer division drops the remainder, so a difference of 7 over 2 gives 3 against a quotient
    // of 3.5, and the root is seen not to be whole.
    const float truncated = static_cast<float>(static_cast<int>(difference) / static_cast<int>(a));
    // Only positive roots pass: a=3, b=-4, c=8 gives 4, while a=3, b=8, c=2 gives -2 against a
    // magnitude of 2.
    if (kind == kWholeRoots && difference != 0 && std::fabs(quotient) == truncated) break;
    if (kind == kIntegerRoots && quotient == truncated) break;
    if (kind == kFractionalRoots && a != 0) break;
    if (kind == kDecimalRoots && a > 0) break;
  }
  // Without this the caller's generator would not advance, and the next problem would repeat the
  // same draws.
  random = draws;
  problems.CoefA[i] = a;
  problems.CoefB[i] = b;
  problems.CoefC[i] = c;
  // For this kind RootValue holds the numerator, not the root: a=-4, b=1, c=7 stores 6 and -4.
  // Other kinds leave RootDenominator untouched, so the answer must be written with the kind the
  // problem was generated with.
  if (kind == kFractionalRoots) {
    problems.RootValue[i] = c - b;
    problems.RootDenominator[i] = a;
  } else {
    problems.RootValue[i] = (problems.CoefC[i] - problems.CoefB[i]) / problems.CoefA[i];
  }
}

void AppendLinearProblemText(TextBuffer& out, const LinearProblems& problems, int i) {
  const float a = problems.CoefA[i], b = problems.CoefB[i], c = problems.CoefC[i];
  out.AppendIf(a < 0, '-');
  // A coefficient of 1 or -1 shows only as its sign, so a=-1 starts the text with "-x".
  if (std::fabs(a) != 1) AppendDigits(out, a);
  out.Append(b < 0 ? "x - "sv : "x + "sv);
  AppendDigits(out, b);
  out.Append(c < 0 ? " = -"sv : " = "sv);
  AppendDigits(out, c);
}

std::string LinearProblemText(const LinearProblems& problems, int i) {
  TextBuffer text;
  AppendLinearProblemText(text, problems, i);
  return text.str();
}

void AppendLinearAnswerText(TextBuffer& out, const LinearProblems& problems, int i, std::int16_t kind) {
  out.Append("x = ");
  if (kind != kFractionalRoots) return AppendPrintItem(out, problems.RootValue[i]);
  const float numerator = problems.RootValue[i], denominator = problems.RootDenominator[i];
  const ReducedFraction fraction = ReducedMagnitudes(numerator, denominator);
  // Zero has to leave before the sign is chosen: its sign, 0, never equals that of a nonzero
  // denominator, so it would get a minus.
  if (fraction.numerator == 0) return AppendNumberText(out, 0);
  out.Append(SignOf(numerator) == SignOf(denominator) ? ' ' : '-');
  AppendFractionDigits(out, fraction);
}

std::string LinearAnswerText(const LinearProblems& problems, int i, std::int16_t kind) {
  TextBuffer text;
  AppendLinearAnswerText(text, problems, i, kind);
  return text.str();
}

LinearPreview DrawLinearPreview(RandomGenerator& random, std::int16_t kind, std::int16_t range) {
  const PreviewCoefficients c = DrawPreview(random, kind, range);
  LinearPreview preview{PreviewLeftSide(c), PreviewRightSide(c), "x = "};
  const int difference = c.C - c.B;
  if (kind == kWholeRoots || kind == kIntegerRoots) {
    // Exact, since DrawPreview returns these kinds only when the division leaves no remainder.
    const int root = difference / c.A;
    preview.answer += std::string(root < 0 ? "-" : "") + Digits(static_cast<float>(root));
  } else if (kind == kFractionalRoots) {
    const ReducedFraction fraction = ReducedMagnitudes(static_cast<float>(difference), c.A);
    // The product is negative only when the signs differ, so 3 over -2 gets the minus and -3 over
    // -2 does not.
    const bool opposite = SignOf(static_cast<float>(difference)) * SignOf(c.A) < 0;
    preview.answer +=
        fraction.numerator == 0 ? NumberText(0) : std::string(opposite ? "- " : "") + FractionDigits(fraction);
  } else {
    // The cast keeps the decimals: 7 over 2 must give 3.5, where integer division would give 3.
    preview.answer += MaskedText(static_cast<float>(difference) / c.A, "#,###.####");
  }
  return preview;
}

}  // namespace quorvane
