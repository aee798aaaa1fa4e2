/*
 * Turns exact values back into the text a worksheet's key prints for them. Each public function
 * puts its value into a one-problem set of the worksheets' own kind, has the worksheets' answer
 * routine write it, and strips the outer blanks. Range checks come before any text is made, so a
 * value the worksheets' number types can't hold gives nothing instead of a rounded or cut text.
 */
#include "solutions/key_answers.h"

#include <cstdint>

#include "linear/linear_problems.h"
#include "quadratic/quadratic_problems.h"
#include "systems/systems_problems.h"

namespace quorvane {
namespace {

// The worksheets' one problem of each answer text, at index 1 as they number problems.
constexpr int kProblem = 1;

// As a worksheet computes a quotient of two whole numbers: in single precision, correctly
// rounded, which the division of two exactly held singles is.
std::optional<float> Single(ExactRational value) {
  // Up to 2^24 = 16777216 a single holds every whole number; 16777217 would already be rounded on
  // conversion, and the quotient would then be rounded twice.
  constexpr std::int64_t kExactInASingle = std::int64_t{1} << 24;
  if (value.Magnitude().numerator() > kExactInASingle || value.denominator() > kExactInASingle) return std::nullopt;
  return static_cast<float>(value.numerator()) / static_cast<float>(value.denominator());
}

// A fraction's parts as the worksheets hold them: whole singles that reduce in 16 bits.
bool FitsAFraction(ExactRational value) {
  // The bound is 32767 for each part, so 40000/3 fails on its numerator and 1/40000 on its
  // denominator.
  constexpr std::int64_t kMost = INT16_MAX;
  return value.Magnitude().numerator() <= kMost && value.denominator() <= kMost;
}

std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  // Text of blanks alone must leave here, since substr throws when its start is npos.
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

}  // namespace

std::optional<std::string> LinearKeyAnswer(int kind, ExactRational root) {
  LinearProblems problems(kProblem);
  if (kind == kFractionalRoots) {
    // A fraction is stored as two parts and never divided; a whole root such as 2 goes in as 2
    // over 1.
    if (!FitsAFraction(root)) return std::nullopt;
    problems.RootValue[kProblem] = static_cast<float>(root.numerator());
    problems.RootDenominator[kProblem] = static_cast<float>(root.denominator());
  } else {
    const std::optional<float> value = Single(root);
    if (!value) return std::nullopt;
    problems.RootValue[kProblem] = *value;
  }
  return Trimmed(LinearAnswerText(problems, kProblem, static_cast<std::int16_t>(kind)));
}

std::optional<std::array<std::string, 2>> QuadraticKeyAnswers(int kind, KeyHalf half, ExactRational first,
                                                             ExactRational second) {
  QuadraticProblems problems(kProblem);
  if (kind == kFractionalQuadraticRoots) {
    // One root out of range drops the pair, since a key is compared two lines at a time.
    if (!FitsAFraction(first) || !FitsAFraction(second)) return std::nullopt;
    // Fractional roots fill all four parts, numerator before denominator, the first root before
    // the second; the other kinds use just the first two parts, one quotient each.
    problems.Parts[kProblem] = {static_cast<float>(first.numerator()), static_cast<float>(first.denominator()),
                                static_cast<float>(second.numerator()), static_cast<float>(second.denominator())};
  } else {
    const std::optional<float> one = Single(first), other = Single(second);
    if (!one || !other) return std::nullopt;
    problems.Parts[kProblem] = {*one, *other, 0, 0};
  }
  const KeyColumn column = half == KeyHalf::kLeft ? KeyColumn::kLeft : KeyColumn::kRight;
  const auto line = [&](int number) {
    return Trimmed(QuadraticKeyAnswerText(problems, kProblem, number, static_cast<std::int16_t>(kind), column));
  };
  return std::array<std::string, 2>{line(1), line(2)};
}

std::optional<std::array<std::string, 2>> ComplexKeyAnswers(KeyHalf half, ExactComplex root) {
  const std::optional<float> real = Single(root.real), imaginary = Single(root.imaginary);
  if (!real || !imaginary) return std::nullopt;
  QuadraticProblems problems(kProblem);
  // The real and imaginary parts take the places two real roots would have; the kind passed below
  // is what tells the answer routine to read them as a complex pair.
  problems.Parts[kProblem] = {*real, *imaginary, 0, 0};
  const KeyColumn column = half == KeyHalf::kLeft ? KeyColumn::kLeft : KeyColumn::kRight;
  const auto line = [&](int number) {
    return Trimmed(QuadraticKeyAnswerText(problems, kProblem, number, kComplexQuadraticRoots, column));
  };
  return std::array<std::string, 2>{line(1), line(2)};
}

std::optional<std::string> SystemsKeyAnswer(int kind, int variable, ExactRational value) {
  Systems systems(kProblem);
  std::array<float, 4>& solution = systems.SystemSolution[kProblem];
  if (kind == kFractionalSolutions) {
    if (!FitsAFraction(value)) return std::nullopt;
    // Numerators stand at 0 and 1 and denominators at 2 and 3, so y = -10/7 puts -10 at 1 and 7 at
    // 3. This needs `variable` to be 0 or 1.
    solution[variable] = static_cast<float>(value.numerator());
    solution[variable + 2] = static_cast<float>(value.denominator());
  } else {
    const std::optional<float> single = Single(value);
    if (!single) return std::nullopt;
    solution[variable] = *single;
  }
  // The answer lines count from 1 where `variable` counts from 0.
  return Trimmed(SystemAnswerText(systems, kProblem, variable + 1, static_cast<std::int16_t>(kind)));
}

}  // namespace quorvane
