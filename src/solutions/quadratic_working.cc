/*
 * Writes the steps that solve a quadratic by factors, by the formula or by completing the square,
 * all in exact rational arithmetic. WorkQuadraticProblem parses the equation, computes the roots
 * from the discriminant and holds them to the key, which can swap two real roots. Only then are
 * the answer and the steps written, so that each method lists the roots in the key's order. The
 * methods are given the finished roots and build their lines from them, and each root is at last
 * put back into the equation as printed.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "solutions/worked_problems.h"

namespace quorvane {
namespace {

constexpr NumberStyle kStyle = NumberStyle::kFractions;

// The left side a x² + b x + c of an equation whose right side is 0. The methods divide by `a`, so
// it must not be 0.
struct Quadratic {
  ExactRational a, b, c;
};

// The roots the working finds: two rationals (the same twice for a double root) or the
// pair real ± imaginary·i.
struct Roots {
  // Says which pair below counts; the other pair stays at 0.
  bool complex = false;
  // The + root comes first only until HoldToKey, after which the two stand in the key's order.
  ExactRational first, second;  // real roots, the first with + before the root
  ExactRational real, imaginary;  // complex roots, imaginary > 0
};

// For 2x² + 3x - 2 this is 9 + 16 = 25. A product beyond 64 bits throws.
ExactRational Discriminant(const Quadratic& q) { return q.b * q.b - ExactRational(4) * q.a * q.c; }

void AppendRootsText(std::string& out, const Roots& roots) {
  if (roots.complex) {
    out += "x = ";
    // A zero real part is left out with its blanks, giving "x = ±2i" instead of "x = 0 ± 2i".
    if (roots.real.Sign() != 0) {
      AppendExactRational(out, roots.real, kStyle);
      out += ' ';
    }
    out += kPlusMinus;
    if (roots.real.Sign() != 0) out += ' ';
    AppendTerm(out, roots.imaginary, "i", true, kStyle);
    return;
  }
  out += "x = " + ExactRationalText(roots.first);
  if (roots.first == roots.second) {
    out += " (a double root)";
  } else {
    out += " or x = " + ExactRationalText(roots.second);
  }
}

// The key's two answers, held to the roots as the key prints them; a pair of real roots
// takes the key's order.
void HoldToKey(const PrintedProblem& problem, const std::string& sheet, Roots& roots) {
  // The text is made before any swap, so a mismatch is reported with the + root first.
  std::string working;
  AppendRootsText(working, roots);
  const std::array<std::string, 2> key = {problem.answers[0], problem.answers[1]};
  if (roots.complex) {
    // An empty optional equals no array, so roots the worksheet could not print count as a
    // disagreement here and in the comparisons below.
    if (key != ComplexKeyAnswers(problem.key_half, {roots.real, roots.imaginary})) KeyDisagrees(sheet, problem, working);
    return;
  }
  if (key == QuadraticKeyAnswers(problem.kind, problem.key_half, roots.first, roots.second)) return;
  // The key may list the roots the other way round, so the swapped pair is tried before the key is
  // refused. A double root reads the same both ways and is settled by the first comparison.
  if (key != QuadraticKeyAnswers(problem.kind, problem.key_half, roots.second, roots.first)) {
    KeyDisagrees(sheet, problem, working);
  }
  std::swap(roots.first, roots.second);
}

// The signs of a ± that give the roots in the key's order, `plus` the root with +.
std::array<int, 2> KeyOrder(const Roots& roots, ExactRational plus) {
  // With roots 3 and 2 of x² - 5x + 6, `plus` is 3; if the key prints 2 first, the order is -1
  // then 1. Call it only for two different real roots, after HoldToKey.
  return plus == roots.first ? std::array<int, 2>{1, -1} : std::array<int, 2>{-1, 1};
}

// u x - v for the root v/u in lowest terms: "x - 3", "2x + 3"; "x" for 0.
EquationSide FactorOfRoot(ExactRational root) {
  // The values go in as the coefficients of x², x and y and then the constant. Denominators are
  // positive, so the x term is too, and any minus sign of the equation ends up in the common
  // factor.
  return EquationSide{{}, ExactRational(root.denominator()), {}, -ExactRational(root.numerator())};
}

void AppendBracketed(std::string& out, const EquationSide& side) {
  out += '(';
  AppendSide(out, side, kStyle);
  out += ')';
}

// The common factor before a bracket: "4", "-", "-2", nothing for 1.
void AppendCommonFactor(std::string& out, ExactRational common) {
  if (common == ExactRational(-1)) {
    out += '-';
  } else if (!(common == ExactRational(1))) {
    AppendExactRational(out, common, kStyle);
  }
}

void AppendFactored(std::string& out, ExactRational common, const Roots& roots) {
  AppendCommonFactor(out, common);
  // A double root gives one squared bracket, as in "-2(x - 3)² = 0". Both roots must differ from 0
  // here; WorkByFactors deals with a zero root earlier.
  if (roots.first == roots.second) {
    AppendBracketed(out, FactorOfRoot(roots.first));
    out += kSquared;
  } else {
    AppendBracketed(out, FactorOfRoot(roots.first));
    AppendBracketed(out, FactorOfRoot(roots.second));
  }
  out += " = 0";
}

// The common factor gets no equation of its own, because it is a constant other than 0 and can't
// make the product 0.
void AppendZeroFactors(Working& working, const Roots& roots) {
  std::string& zeros = working.Line();
  zeros += roots.first == roots.second ? "Set the factor to zero: " : "Set each factor to zero: ";
  AppendSide(zeros, FactorOfRoot(roots.first), kStyle);
  zeros += " = 0";
  if (roots.first == roots.second) return;
  zeros += " or ";
  AppendSide(zeros, FactorOfRoot(roots.second), kStyle);
  zeros += " = 0";
}

// A common factor taken out first; then for a bracket x² + B x + C the two numbers of
// product C and sum B, and for A x² + B x + C those of product A·C, the middle term split
// by them and grouped. The factors are those of the roots: (d1 x - n1)(d2 x - n2).
void WorkByFactors(const Quadratic& q, const Roots& roots, Working& working) {
  const ExactRational d1 = ExactRational(roots.first.denominator()), n1 = ExactRational(roots.first.numerator());
  const ExactRational d2 = ExactRational(roots.second.denominator()), n2 = ExactRational(roots.second.numerator());
  // Rebuilding the bracket from the roots leaves its coefficients without a common divisor. For
  // 4x² - 2x - 6 with roots 3/2 and -1, d1 d2 is 2, the common factor is 4/2 = 2 and the bracket
  // is 2x² - x - 3. The sign of q.a goes into the common factor, so inner.a is positive.
  const ExactRational common = q.a / (d1 * d2);
  const Quadratic inner{d1 * d2, -(d1 * n2 + d2 * n1), n1 * n2};
  // The constant is n1 n2, which is 0 just when a root is 0.
  const bool zero_root = inner.c.Sign() == 0;
  auto bracket = [&](std::string& out, const EquationSide& side) {
    AppendCommonFactor(out, common);
    AppendBracketed(out, side);
    out += " = 0";
  };

  if (zero_root) {
    // x itself is a common factor: g x (u x - v) = 0.
    const ExactRational other = roots.first.Sign() == 0 ? roots.second : roots.first;
    std::string& line = working.Line();
    line += "Take out the common factor ";
    AppendTerm(line, common, "x", true, kStyle);
    line += ": ";
    AppendTerm(line, common, "x", true, kStyle);
    if (other.Sign() == 0) {
      line += kTimes;
      line += "x = 0";
      AppendRootsText(working.Line(), roots);
      return;
    }
    AppendBracketed(line, FactorOfRoot(other));
    line += " = 0";
    std::string& zeros = working.Line();
    // The zero root is written first here whatever the key's order; the answer line after it
    // follows the key.
    zeros += "Set each factor to zero: x = 0 or ";
    AppendSide(zeros, FactorOfRoot(other), kStyle);
    zeros += " = 0";
    AppendRootsText(working.Line(), roots);
    return;
  }
  if (!(common == ExactRational(1))) {
    std::string& line = working.Line();
    line += "Take out the common factor ";
    AppendExactRational(line, common, kStyle);
    line += ": ";
    bracket(line, EquationSide{inner.a, inner.b, {}, inner.c});
  }
  // Only with no factor taken out are the bracket's coefficients the a, b and c of the printed
  // equation, so only then may the text call them by those names.
  const bool own_coefficients = common == ExactRational(1);
  // The common factor's bracket around a step, where there is one.
  auto open_bracket = [&](std::string& out) {
    AppendCommonFactor(out, common);
    if (!own_coefficients) out += '(';
  };
  auto close_bracket = [&](std::string& out) { out += own_coefficients ? " = 0" : ") = 0"; };
  std::string& factors = working.Line();
  // Here the roots are opposite and not 0, so the bracket is a difference of squares: 9x² - 4 has
  // roots ±2/3 and becomes (3x - 2)(3x + 2), with no middle term to split.
  if (inner.b.Sign() == 0) {
    // (d x)² - n²: the roots are ±n/d.
    factors += "Factor the difference of squares ";
    AppendSide(factors, EquationSide{inner.a, {}, {}, inner.c}, kStyle);
    factors += ": ";
    AppendFactored(factors, common, roots);
  } else {
    // The two numbers: -d1 n2 and -n1 d2, of product A·C and sum B.
    const ExactRational m = -(d1 * n2), n = -(n1 * d2);
    factors += "Two numbers whose product is ";
    if (own_coefficients) {
      if (!(inner.a == ExactRational(1))) {
        factors += 'a';
        factors += kTimes;
      }
      factors += "c = ";
    } else if (!(inner.a == ExactRational(1))) {
      // The bracket's coefficients have no names: the product shows where it comes from.
      AppendExactRational(factors, inner.a, kStyle);
      factors += kTimes;
      AppendFactor(factors, inner.c, kStyle);
      factors += " = ";
    }
    AppendExactRational(factors, inner.a * inner.c, kStyle);
    factors += " and whose sum is ";
    if (own_coefficients) factors += "b = ";
    AppendExactRational(factors, inner.b, kStyle);
    factors += ": ";
    // With a leading 1 the numbers are given in the order of the factors they lead to. Otherwise
    // they keep the order m, n in which the next line splits the middle term.
    AppendExactRational(factors, inner.a == ExactRational(1) ? -n1 : m, kStyle);
    factors += " and ";
    AppendExactRational(factors, inner.a == ExactRational(1) ? -n2 : n, kStyle);
    // With a leading 1 the two numbers are already the constants of the factors, so there is
    // nothing to split or group.
    if (!(inner.a == ExactRational(1))) {
      std::string& split = working.Line();
      split += "Split the middle term: ";
      open_bracket(split);
      AppendTerm(split, inner.a, "x\xFD", true, kStyle);
      // m has to come first: it shares d1 x with the leading term, and n shares n1 with the
      // constant. So 2x² + 2x - 3x - 3 groups as 2x(x + 1) - 3(x + 1).
      AppendTerm(split, m, "x", false, kStyle);
      AppendTerm(split, n, "x", false, kStyle);
      AppendTerm(split, inner.c, "", false, kStyle);
      close_bracket(split);

      // d1 x (d2 x - n2) - n1 (d2 x - n2).
      std::string& group = working.Line();
      group += "Group the terms in pairs: ";
      open_bracket(group);
      AppendTerm(group, d1, "x", true, kStyle);
      AppendBracketed(group, FactorOfRoot(roots.second));
      // n1 is not 0 here, so its sign alone decides; a factor of 1 is left unwritten before the
      // second bracket.
      group += -n1.Sign() < 0 ? " - " : " + ";
      if (!(n1.Magnitude() == ExactRational(1))) AppendExactRational(group, n1.Magnitude(), kStyle);
      AppendBracketed(group, FactorOfRoot(roots.second));
      close_bracket(group);
    }
    AppendFactored(working.Line() += "Factor: ", common, roots);
  }
  AppendZeroFactors(working, roots);
  AppendRootsText(working.Line(), roots);
}

void AppendDiscriminantLine(Working& working, const Quadratic& q) {
  std::string& line = working.Line();
  line += "The discriminant: b";
  line += kSquared;
  line += " - 4ac = ";
  AppendFactor(line, q.b, kStyle);
  line += kSquared;
  line += " - 4";
  line += kTimes;
  AppendFactor(line, q.a, kStyle);
  line += kTimes;
  AppendFactor(line, q.c, kStyle);
  line += " = ";
  AppendExactRational(line, q.b * q.b, kStyle);
  // The second product is added with its own sign, so a = 2, b = 3, c = -2 shows 9 + 16 = 25.
  AppendTerm(line, -(ExactRational(4) * q.a * q.c), "", false, kStyle);
  line += " = ";
  AppendExactRational(line, Discriminant(q), kStyle);
}

// The coefficients named, the formula, the discriminant and its root, then ± and the roots.
void WorkByFormula(const Quadratic& q, const Roots& roots, Working& working) {
  std::string& names = working.Line();
  names += "Name the coefficients: a = ";
  AppendExactRational(names, q.a, kStyle);
  names += ", b = ";
  AppendExactRational(names, q.b, kStyle);
  names += ", c = ";
  AppendExactRational(names, q.c, kStyle);
  std::string& formula = working.Line();
  formula += "The quadratic formula: x = (-b ";
  formula += kPlusMinus;
  formula += ' ';
  formula += kRoot;
  formula += "(b";
  formula += kSquared;
  formula += " - 4ac))/(2a)";
  AppendDiscriminantLine(working, q);

  const ExactRational discriminant = Discriminant(q);
  const ExactRational minus_b = -q.b, twice_a = ExactRational(2) * q.a;
  // The dereference relies on WorkQuadraticProblem having refused any discriminant whose magnitude
  // is no square. The root is taken of the magnitude, and for complex roots the i is written
  // beside it.
  const ExactRational root = *ExactSquareRoot(discriminant.Magnitude());
  std::string& taken = working.Line();
  taken += "Its square root: ";
  taken += kRoot;
  AppendFactor(taken, discriminant, kStyle);
  taken += " = ";
  if (roots.complex) {
    AppendTerm(taken, root, "i", true, kStyle);
  } else {
    AppendExactRational(taken, root, kStyle);
  }

  // (-b ± r)/(2a), the -b left out once it is shown to be 0.
  auto over_twice_a = [&](std::string& out, auto&& numerator, bool show_zero) {
    const bool sum = minus_b.Sign() != 0 || show_zero;
    if (sum) {
      out += '(';
      AppendExactRational(out, minus_b, kStyle);
      out += ' ';
    }
    numerator(out, sum);
    if (sum) out += ')';
    out += '/';
    AppendFactor(out, twice_a, kStyle);
  };
  std::string& put = working.Line();
  put += "Put them into the formula: x = ";
  over_twice_a(
      put,
      [&](std::string& out, bool sum) {
        out += kPlusMinus;
        if (sum) out += ' ';
        out += kRoot;
        AppendFactor(out, discriminant, kStyle);
      },
      true);
  put += " = ";
  // With a zero discriminant the ± adds nothing, so the single quotient ends the steps; for x² -
  // 6x + 9 it is 6/2 = 3.
  if (discriminant.Sign() == 0) {
    AppendQuotientSteps(put, minus_b, twice_a, kStyle);
    put += " (a double root)";
    return;
  }
  over_twice_a(
      put,
      [&](std::string& out, bool sum) {
        out += kPlusMinus;
        if (sum) out += ' ';
        if (roots.complex) {
          AppendTerm(out, root, "i", true, kStyle);
        } else {
          AppendExactRational(out, root, kStyle);
        }
      },
      false);
  // The ± stays in the answer for a complex pair, so no line for each sign is needed.
  if (roots.complex) return AppendRootsText(working.Line(), roots);

  std::string& both = working.Line();
  // The sign is chosen by value because a negative `a` turns the order round: for -x² + 5x - 6 the
  // + gives (-5 + 1)/-2 = 2 and the - gives 3.
  const std::array<int, 2> order = KeyOrder(roots, (minus_b + root) / twice_a);
  for (const int sign : order) {
    if (sign != order[0]) both += " or ";
    both += "x = ";
    const ExactRational top = minus_b + ExactRational(sign) * root;
    // Without b the numerator is just the signed root, so there is no sum to show in brackets.
    if (minus_b.Sign() != 0) {
      both += '(';
      AppendExactRational(both, minus_b, kStyle);
      both += sign > 0 ? " + " : " - ";
      AppendExactRational(both, root, kStyle);
      both += ")/";
      AppendFactor(both, twice_a, kStyle);
      both += " = ";
      AppendExactRational(both, top / twice_a, kStyle);
    } else {
      AppendQuotientSteps(both, top, twice_a, kStyle);
    }
  }
}

// Divided by a, the constant taken to the right, the square completed and its root taken.
void WorkBySquare(const Quadratic& q, const Roots& roots, Working& working) {
  // From here on `p` and `c` belong to the equation with leading 1. For 2x² + 3x - 2 they are 3/2
  // and -1, while q keeps the printed coefficients.
  const ExactRational p = q.b / q.a, c = q.c / q.a;
  if (!(q.a == ExactRational(1))) {
    std::string& line = working.Line();
    line += "Divide both sides by ";
    AppendExactRational(line, q.a, kStyle);
    line += ": ";
    AppendSide(line, EquationSide{ExactRational(1), p, {}, c}, kStyle);
    line += " = 0";
  }
  // `right` equals the discriminant over 4a², so it has the discriminant's sign and its magnitude
  // is a square whenever the discriminant's is. With p = 3/2 and c = -1 it is 9/16 + 1 = 25/16.
  const ExactRational half = p / ExactRational(2), right = half * half - c;
  const EquationSide shifted{{}, ExactRational(1), {}, half};  // x + p/2
  auto append_square = [&](std::string& out) {
    AppendBracketed(out, shifted);
    out += kSquared;
    out += " = ";
    AppendExactRational(out, right, kStyle);
  };
  // A zero `half` is kept out because x² = 0 has no bracket to complete; it passes through the
  // other branch without adding a step.
  if (half.Sign() != 0 && right.Sign() == 0) {
    // x² + p x + (p/2)² = 0: nothing to move and nothing to add.
    std::string& line = working.Line();
    line += "The left side is already a perfect square: ";
    append_square(line);
  } else {
    if (c.Sign() != 0) {
      std::string& line = working.Line();
      line += c.Sign() > 0 ? "Subtract " : "Add ";
      AppendExactRational(line, c.Magnitude(), kStyle);
      line += c.Sign() > 0 ? " from both sides: " : " to both sides: ";
      AppendSide(line, EquationSide{ExactRational(1), p, {}, {}}, kStyle);
      line += " = ";
      AppendExactRational(line, -c, kStyle);
    }
    // Without an x term the left side is already x², so the working goes straight to the root.
    if (half.Sign() != 0) {
      std::string& add = working.Line();
      // The b named here is the x coefficient after the division, `p`, and not the one first
      // printed.
      add += "Add (b/2)";
      add += kSquared;
      add += " = (";
      // A whole b shows its half as b/2, a fraction the half's value.
      if (p.IsInteger()) {
        AppendExactRational(add, p, kStyle);
        add += "/2";
      } else {
        AppendExactRational(add, half, kStyle);
      }
      add += ')';
      add += kSquared;
      add += " = ";
      AppendExactRational(add, half * half, kStyle);
      add += " to both sides: ";
      AppendSide(add, EquationSide{ExactRational(1), p, {}, half * half}, kStyle);
      add += " = ";
      // When c is 0 the right side is the added square alone, and a sum would only repeat it.
      if (c.Sign() != 0) {
        // The right side's sum, where a student adds the fractions.
        AppendExactRational(add, -c, kStyle);
        AppendTerm(add, half * half, "", false, kStyle);
        add += " = ";
      }
      AppendExactRational(add, right, kStyle);

      std::string& square = working.Line();
      square += "Write the left side as a square: ";
      append_square(square);
    }
  }
  // This has a value because the discriminant passed the same test, and dividing it by the square
  // 4a² keeps it a square.
  const ExactRational root = *ExactSquareRoot(right.Magnitude());
  std::string& taken = working.Line();
  taken += "Take the square root of both sides: ";
  AppendSide(taken, shifted, kStyle);
  taken += " = ";
  // Zero has one root, so no ± is written.
  if (right.Sign() == 0) {
    taken += '0';
  } else {
    // The root shown before its value, so that a negative side shows where the i comes from.
    taken += kPlusMinus;
    taken += kRoot;
    AppendFactor(taken, right, kStyle);
    taken += " = ";
    taken += kPlusMinus;
    if (roots.complex) {
      AppendTerm(taken, root, "i", true, kStyle);
    } else {
      AppendExactRational(taken, root, kStyle);
    }
  }
  if (half.Sign() == 0) {
    // "x = ±2i" is already the answer.
    if (!roots.complex) AppendRootsText(working.Line(), roots);
    return;
  }
  std::string& moved = working.Line();
  moved += half.Sign() > 0 ? "Subtract " : "Add ";
  AppendExactRational(moved, half.Magnitude(), kStyle);
  moved += half.Sign() > 0 ? " from both sides: " : " to both sides: ";
  // A complex pair or a double root is complete on this line. Two real roots still need their sums
  // worked out, one for each sign.
  if (roots.complex || right.Sign() == 0) return AppendRootsText(moved, roots);
  moved += "x = ";
  AppendExactRational(moved, -half, kStyle);
  moved += ' ';
  moved += kPlusMinus;
  moved += ' ';
  AppendExactRational(moved, root, kStyle);

  std::string& both = working.Line();
  // No division by `a` is left, so the + root is the larger one here whatever the sign of `a`.
  // With half = 3/4 and root = 5/4 it is 1/2, and the other is -2.
  const std::array<int, 2> order = KeyOrder(roots, -half + root);
  for (const int sign : order) {
    if (sign != order[0]) both += " or ";
    both += "x = ";
    AppendExactRational(both, -half, kStyle);
    both += sign > 0 ? " + " : " - ";
    AppendExactRational(both, root, kStyle);
    both += " = ";
    AppendExactRational(both, -half + ExactRational(sign) * root, kStyle);
  }
}

// A line "Check x = r: ..." for each root; a complex root once, its conjugate with it.
void AppendChecks(const Quadratic& q, const Roots& roots, Working& working) {
  // The check uses the printed coefficients and not the divided or factored ones, so that a slip
  // in those steps can't hide in it.
  const EquationSide side{q.a, q.b, {}, q.c};
  std::vector<ExactComplex> checked;
  if (roots.complex) {
    // One check does for both, because an equation with real coefficients that holds for a number
    // holds for its conjugate.
    checked.push_back({roots.real, roots.imaginary});
  } else {
    checked.push_back({roots.first, {}});
    if (!(roots.first == roots.second)) checked.push_back({roots.second, {}});
  }
  for (const ExactComplex& root : checked) {
    std::string& line = working.Line();
    line += "Check x = ";
    AppendComplex(line, root, kStyle);
    if (roots.complex) {
      line += " (its conjugate ";
      AppendComplex(line, {root.real, -root.imaginary}, kStyle);
      line += " checks alike)";
    }
    line += ": ";
    AppendSubstitutedSide(line, side, root, {}, kStyle);
  }
}

}  // namespace

void WorkQuadraticProblem(const PrintedProblem& problem, SolutionMethod method, const std::string& sheet,
                          Working& working) {
  const std::optional<Equation> equation = ParseEquation(problem.lines.front());
  const EquationSide zero{};
  // The test for x² comes before any arithmetic, as everything after it divides by `a` or 2a.
  // Terms on the right are refused, not moved across, even where the equation could be brought to
  // this form.
  if (!equation || equation->left.squared.Sign() == 0 || equation->left.y.Sign() != 0 ||
      !(equation->right.squared == zero.squared && equation->right.x == zero.x && equation->right.y == zero.y &&
        equation->right.constant == zero.constant)) {
    ProblemFault(sheet, problem, "not a quadratic equation A x\xFD + B x + C = 0");
  }
  const Quadratic q{equation->left.squared, equation->left.x, equation->left.constant};
  const ExactRational discriminant = Discriminant(q);
  // The roots have rational parts just when this magnitude is a rational square: a discriminant of
  // 8 is refused, while -576 gives 24.
  const std::optional<ExactRational> root = ExactSquareRoot(discriminant.Magnitude());
  if (!root) ProblemFault(sheet, problem, "its roots are neither rational nor complex with rational parts");

  Roots roots;
  const ExactRational twice_a = ExactRational(2) * q.a;
  if (discriminant.Sign() < 0) {
    roots.complex = true;
    roots.real = -q.b / twice_a;
    // The magnitude keeps the imaginary part positive when `a` is negative. For x² + 44x + 628 the
    // parts are -44/2 = -22 and 24/2 = 12.
    roots.imaginary = (*root / twice_a).Magnitude();
  } else {
    roots.first = (-q.b + *root) / twice_a;
    roots.second = (-q.b - *root) / twice_a;
  }
  // This has to come before the answer is set and the steps are written, since both take the order
  // of the roots from it.
  HoldToKey(problem, sheet, roots);
  if (roots.complex) {
    working.SetAnswer({{roots.real, roots.imaginary}, {roots.real, -roots.imaginary}});
  } else {
    working.SetAnswer({{roots.first, {}}, {roots.second, {}}});
  }

  // The formula handles real and complex roots alike, so it is tested first. Factoring needs
  // rational roots, so a complex pair goes to the square even when that method was not asked for.
  if (method == SolutionMethod::kFormula) {
    WorkByFormula(q, roots, working);
  } else if (method == SolutionMethod::kSquare || roots.complex) {
    WorkBySquare(q, roots, working);
  } else {
    WorkByFactors(q, roots, working);
  }
  AppendChecks(q, roots, working);
}

}  // namespace quorvane
