/*
 * Builds quadratic equations from roots drawn at random, so the answers are known without solving.
 * For a worksheet, FillRootPools runs first, GenerateQuadraticProblem then combines pool entries
 * into coefficients and root parts stored at index i, and the text functions read those back for
 * the problem and its key. The kind must be the same throughout, because it decides what the root
 * parts mean. DrawQuadraticPreview bypasses the pools and returns finished text at once. The draws
 * share one generator, so adding or reordering them changes what a given seed produces.
 */
#include "quadratic/quadratic_problems.h"

#include <cmath>
#include <cstdlib>

#include "numbers/fraction.h"
#include "numbers/number_text.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

// The pool arrays have 101 elements so that index 100 is valid; a larger size here needs larger
// arrays.
constexpr int kPoolSize = 100;
constexpr char kSquared[] = "x\xFD";

int SignOf(float value) { return (value > 0) - (value < 0); }

template <typename Pool>
float Pick(RandomGenerator& random, const Pool& pool) {
  return pool[random.RandomInt(kPoolSize)];
}

template <typename Pool>
float SignedPick(RandomGenerator& random, const Pool& pool) {
  // Held in a variable so that the entry is drawn before the sign: C++ does not fix the order in
  // which the operands of * are evaluated.
  const float entry = Pick(random, pool);
  return entry * static_cast<float>(random.RandomSign());
}

struct Fraction {
  std::int16_t numerator;
  std::int16_t denominator;
  bool negative;
};

Fraction ReducedRoot(float numerator, float denominator) {
  // Whole numbers held as singles, so the conversion is exact.
  auto p = static_cast<std::int16_t>(std::fabs(numerator));
  auto q = static_cast<std::int16_t>(std::fabs(denominator));
  ReduceFraction(p, q);
  // Unequal signs make the root negative, so -3 over -2 counts as positive while 3 over -2 does
  // not.
  return {p, q, SignOf(numerator) != SignOf(denominator)};
}

// "3/2", or "2" for a whole number.
std::string FractionValueText(const Fraction& root) {
  std::string text = NumberText(root.numerator);
  if (root.denominator != 1) text += "/" + NumberText(root.denominator);
  return text;
}

std::string PreviewFractionText(float numerator, float denominator) {
  const Fraction root = ReducedRoot(numerator, denominator);
  // The blank stands where the minus would, so 6 over -4 gives "-3/2" and 6 over 4 gives " 3/2".
  return (root.negative ? "-" : " ") + FractionValueText(root);
}

std::string ComplexPreviewAnswer(float re, float im) {
  const std::string real = NumberText(re), imaginary = NumberText(std::fabs(im));
  // The first form follows the sign of `im` and the second reverses it: 3 and -2 give "(3 - 2i)
  // or (3 + 2i)".
  const char* first = im >= 0 ? " + " : " - ";
  const char* second = im >= 0 ? " - " : " + ";
  return "x = (" + real + first + imaginary + "i)  or (" + real + second + imaginary + "i)";
}

void StoreCoefficients(const QuadraticCoefficients& quad, int i, QuadraticProblems& problems) {
  problems.QuadCoefA[i] = quad.QuadA;
  problems.QuadCoefB[i] = quad.QuadB;
  problems.QuadCoefC[i] = quad.QuadC;
}

float SignedRandomInt(RandomGenerator& random, std::int16_t range) {
  // The magnitude is drawn before the sign, in the same fixed order as SignedPick.
  const float magnitude = random.RandomInt(range);
  return magnitude * static_cast<float>(random.RandomSign());
}

}  // namespace

// Integer division: 10 gives 2, 50 gives 10, and a range below 5 gives 0.
std::int16_t DenominatorRange(std::int16_t number_range) { return static_cast<std::int16_t>(number_range / 5); }

void FillRootPools(RandomGenerator& random, std::int16_t kind, std::int16_t number_range, RootPools& pools) {
  const std::int16_t denominator_range = DenominatorRange(number_range);
  // The draws alternate between the pools entry by entry; a separate loop for each pool would give
  // a seeded generator's numbers to different entries.
  for (int j = 1; j <= kPoolSize; ++j) {
    pools.RootPool1[j] = random.RandomInt(number_range);
    pools.RootPool2[j] = random.RandomInt(number_range);
    if (kind == kFractionalQuadraticRoots) {
      pools.DenominatorPool1[j] = random.RandomInt(denominator_range);
      pools.DenominatorPool2[j] = random.RandomInt(denominator_range);
    }
  }
}

void GenerateQuadraticProblem(RandomGenerator& random, const RootPools& pools, int i, std::int16_t kind,
                              QuadraticCoefficients& quad, QuadraticProblems& problems) {
  switch (kind) {
    case kWholeQuadraticRoots:
    case kIntegerQuadraticRoots: {
      float r1, r2;
      if (kind == kWholeQuadraticRoots) {
        r1 = std::fabs(Pick(random, pools.RootPool1));
        r2 = std::fabs(Pick(random, pools.RootPool2));
      } else {
        r1 = SignedPick(random, pools.RootPool1);
        r2 = SignedPick(random, pools.RootPool2);
      }
      problems.RootParts(i, 1) = r1;
      problems.RootParts(i, 2) = r2;
      CoefficientsFromRoots(r1, r2, quad);
      StoreCoefficients(quad, i, problems);
      return;
    }
    case kFractionalQuadraticRoots: {
      // This root gets no sign of its own. The second draws one for its numerator and another for
      // its denominator, so it is negative when just one of them is.
      const float p1 = Pick(random, pools.RootPool1);
      const float p2 = SignedPick(random, pools.RootPool2);
      float q1 = 0, q2 = 0;
      // Redraws both denominators until neither is zero. The pools must have been filled for this
      // kind: left at their initial zeros, they would keep this loop running forever.
      while (q1 == 0 || q2 == 0) {
        q1 = Pick(random, pools.DenominatorPool1);
        q2 = SignedPick(random, pools.DenominatorPool2);
      }
      // (q1 x - p1)(q2 x - p2), no common factor taken out
      problems.QuadCoefA[i] = q1 * q2;
      // For 1/2 and -3/4, p1 = 1, q1 = 2, p2 = -3 and q2 = 4 give A = 8, B = -(4 - 6) = 2 and C =
      // -3. These go straight into `problems`; `quad` is not touched for this kind.
      problems.QuadCoefB[i] = -(p1 * q2 + q1 * p2);
      problems.QuadCoefC[i] = p1 * p2;
      problems.RootParts(i, 1) = p1;
      problems.RootParts(i, 2) = q1;
      problems.RootParts(i, 3) = p2;
      problems.RootParts(i, 4) = q2;
      return;
    }
    case kComplexQuadraticRoots: {
      const float re = SignedPick(random, pools.RootPool1);
      const float im = SignedPick(random, pools.RootPool2);
      CoefficientsFromComplexRoot(re, im, quad);
      StoreCoefficients(quad, i, problems);
      problems.RootParts(i, 1) = re;
      problems.RootParts(i, 2) = im;
      return;
    }
    // An unknown kind draws nothing and leaves slot i as it was.
    default:
      return;
  }
}

void AppendQuadraticProblemText(TextBuffer& out, float a, float b, float c) {
  out.AppendIf(a < 0, '-');
  if (std::fabs(a) != 1) AppendDigits(out, a);
  out.Append(kSquared);
  // A zero b drops the whole x term, and a coefficient of 1 is left unwritten, but the constant is
  // written in full: 1, -1, 1 gives "x² - x + 1 = 0".
  if (b != 0) {
    out.Append(b < 0 ? " - "sv : " + "sv);
    if (std::fabs(b) != 1) AppendDigits(out, b);
    out.Append('x');
  }
  out.Append(c < 0 ? " - "sv : " + "sv);
  AppendDigits(out, c);
  out.Append(" = 0");
}

std::string QuadraticProblemText(float a, float b, float c) {
  TextBuffer text;
  AppendQuadraticProblemText(text, a, b, c);
  return text.str();
}

void AppendQuadraticKeyAnswerText(TextBuffer& out, const QuadraticProblems& problems, int i, int line,
                                  std::int16_t kind, KeyColumn column) {
  if (kind == kFractionalQuadraticRoots) {
    // Each root takes two neighbouring parts, numerator then denominator: 1 and 2 for the first
    // line, 3 and 4 for the second.
    const int first_part = line == 1 ? 1 : 3;
    const Fraction root = ReducedRoot(problems.RootParts(i, first_part), problems.RootParts(i, first_part + 1));
    // The sign: "-", or for a positive root a blank in the left column only.
    out.Append("x = ");
    out.AppendIf(root.negative || column == KeyColumn::kLeft, root.negative ? '-' : ' ');
    AppendNumberText(out, root.numerator);
    // A whole root ends in a blank where the slash would stand.
    if (root.denominator == 1) {
      out.Append(' ');
    } else {
      out.Append('/');
      AppendNumberText(out, root.denominator);
    }
    return;
  }
  if (kind == kComplexQuadraticRoots) {
    out.Append("x = ");
    AppendSingleText(out, problems.RootParts(i, 1));
    out.Append(line == 1 ? " + "sv : " - "sv);
    const float im = std::fabs(problems.RootParts(i, 2));
    if (im != 1) AppendNumberText(out, im);
    out.Append('i');
    return;
  }
  out.Append("x =");
  // Here `line` is also the part number, since parts 1 and 2 hold the two roots themselves.
  AppendPrintItem(out, problems.RootParts(i, line));
}

std::string QuadraticKeyAnswerText(const QuadraticProblems& problems, int i, int line, std::int16_t kind,
                                   KeyColumn column) {
  TextBuffer text;
  AppendQuadraticKeyAnswerText(text, problems, i, line, kind, column);
  return text.str();
}

std::string QuadraticPreviewText(float a, float b, float c, std::int16_t kind) {
  const bool fractional = kind == kFractionalQuadraticRoots;
  const auto magnitude_text = [fractional](float value) {
    return fractional ? NumberText(std::fabs(value)) : Digits(value);
  };
  std::string a_text = magnitude_text(a);
  if (a_text == "1") a_text.clear();
  std::string b_text = magnitude_text(b);
  // Only fractional previews drop a b of 1; the other kinds keep the digit, though a leading 1 is
  // dropped for every kind.
  if (fractional && b_text == "1") b_text.clear();
  return std::string(a < 0 ? "-" : " ") + a_text + kSquared + (b < 0 ? " - " : " + ") + b_text + "x" +
         (c < 0 ? " - " : " + ") + magnitude_text(c) + " = 0";
}

QuadraticPreview DrawQuadraticPreview(RandomGenerator& random, std::int16_t kind, std::int16_t number_range,
                                      QuadraticCoefficients& quad) {
  QuadraticPreview preview;
  switch (kind) {
    case kWholeQuadraticRoots:
    case kIntegerQuadraticRoots: {
      float r1, r2;
      if (kind == kWholeQuadraticRoots) {
        r1 = random.RandomInt(number_range);
        r2 = random.RandomInt(number_range);
      } else {
        r1 = SignedRandomInt(random, number_range);
        r2 = SignedRandomInt(random, number_range);
      }
      CoefficientsFromRoots(r1, r2, quad);
      preview.answer = "x =" + PrintItem(r1) + " or " + PrintItem(r2);
      break;
    }
    case kFractionalQuadraticRoots: {
      const std::int16_t denominator_range = DenominatorRange(number_range);
      std::int16_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
      // The zeros set above force a first pass. Each retry draws the numerators again too, unlike
      // GenerateQuadraticProblem, which redraws only denominators.
      while (p2 == 0 || p4 == 0) {
        p1 = random.RandomInt(number_range);
        p3 = static_cast<std::int16_t>(SignedRandomInt(random, number_range));
        p2 = random.RandomInt(denominator_range);
        p4 = static_cast<std::int16_t>(SignedRandomInt(random, denominator_range));
        // The roots are p1/p2 and p3/p4. With 3/2 and -1/2, A = 4, B = -(6 - 2) = -4 and C = -3.
        // The products are computed as int, so they are not cut to 16 bits.
        quad.QuadA = static_cast<float>(p2 * p4);
        quad.QuadB = static_cast<float>(-(p1 * p4 + p2 * p3));
        quad.QuadC = static_cast<float>(p1 * p3);
      }
      preview.answer = "x = " + PreviewFractionText(p1, p2) + "  or  " + PreviewFractionText(p3, p4);
      break;
    }
    case kComplexQuadraticRoots: {
      const float re = SignedRandomInt(random, number_range);
      const float im = SignedRandomInt(random, number_range);
      CoefficientsFromComplexRoot(re, im, quad);
      preview.answer = ComplexPreviewAnswer(re, im);
      break;
    }
    // The answer stays empty, and the equation below is written from whatever `quad` held on
    // entry.
    default:
      break;
  }
  // Must run before the signs are stripped below, since the text takes its plus and minus from
  // them.
  preview.equation = QuadraticPreviewText(quad.QuadA, quad.QuadB, quad.QuadC, kind);
  // The screen keeps the signs in the text; the coefficients go on as magnitudes.
  quad.QuadA = std::fabs(quad.QuadA);
  quad.QuadB = std::fabs(quad.QuadB);
  quad.QuadC = std::fabs(quad.QuadC);
  return preview;
}

}  // namespace quorvane
