#include <algorithm>

#include "solutions/worked_problems.h"

namespace quorvane {
namespace {

constexpr NumberStyle kStyle = NumberStyle::kFractions;

struct Quadratic {
  ExactRational a, b, c;
};

// The roots the working finds: two rationals (the same twice for a double root) or the
// pair real ± imaginary·i.
struct Roots {
  bool complex = false;
  ExactRational first, second;  // real roots, the first with + before the root
  ExactRational real, imaginary;  // complex roots, imaginary > 0
};

ExactRational Discriminant(const Quadratic& q) { return q.b * q.b - ExactRational(4) * q.a * q.c; }

void AppendRootsText(std::string& out, const Roots& roots) {
  if (roots.complex) {
    out += "x = ";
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

// The key's two answers, held to the roots; a pair of real roots takes the key's order.
void HoldToKey(const PrintedProblem& problem, const std::string& sheet, Roots& roots) {
  std::string working;
  AppendRootsText(working, roots);
  if (roots.complex) {
    const std::optional<ExactComplex> plus = ParseComplexAnswer(problem.answers[0]);
    const std::optional<ExactComplex> minus = ParseComplexAnswer(problem.answers[1]);
    if (!plus || !minus || !(*plus == ExactComplex{roots.real, roots.imaginary}) ||
        !(*minus == ExactComplex{roots.real, -roots.imaginary})) {
      KeyDisagrees(sheet, problem, working);
    }
    return;
  }
  const std::optional<ExactRational> first = ParseAnswer(problem.answers[0], 'x');
  const std::optional<ExactRational> second = ParseAnswer(problem.answers[1], 'x');
  if (!first || !second) KeyDisagrees(sheet, problem, working);
  if (*first == roots.first && *second == roots.second) return;
  if (!(*first == roots.second && *second == roots.first)) KeyDisagrees(sheet, problem, working);
  std::swap(roots.first, roots.second);
}

// u x - v for the root v/u in lowest terms: "x - 3", "2x + 3".
void AppendFactorOfRoot(std::string& out, ExactRational root) {
  out += '(';
  AppendSide(out, EquationSide{{}, ExactRational(root.denominator()), {}, -ExactRational(root.numerator())}, kStyle);
  out += ')';
}

void AppendFactorIsZero(std::string& out, ExactRational root) {
  AppendSide(out, EquationSide{{}, ExactRational(root.denominator()), {}, -ExactRational(root.numerator())}, kStyle);
  out += " = 0";
}

void WorkByFactors(const Quadratic& q, const Roots& roots, Working& working) {
  const ExactRational common = q.a / ExactRational(roots.first.denominator() * roots.second.denominator());
  std::string& factors = working.Line();
  factors += "Factor: ";
  if (common == ExactRational(-1)) {
    factors += '-';
  } else if (!(common == ExactRational(1))) {
    AppendExactRational(factors, common, kStyle);
  }
  AppendFactorOfRoot(factors, roots.first);
  if (roots.first == roots.second) {
    factors += kSquared;
  } else {
    AppendFactorOfRoot(factors, roots.second);
  }
  factors += " = 0";

  std::string& zeros = working.Line();
  AppendFactorIsZero(zeros, roots.first);
  if (!(roots.first == roots.second)) {
    zeros += " or ";
    AppendFactorIsZero(zeros, roots.second);
  }
  AppendRootsText(working.Line(), roots);
}

void WorkByFormula(const Quadratic& q, const Roots& roots, Working& working) {
  const ExactRational discriminant = Discriminant(q);
  std::string& line = working.Line();
  line += "The discriminant (b";
  line += kSquared;
  line += " - 4ac): ";
  AppendFactor(line, q.b, kStyle);
  line += kSquared;
  line += " - 4";
  line += kTimes;
  AppendFactor(line, q.a, kStyle);
  line += kTimes;
  AppendFactor(line, q.c, kStyle);
  line += " = ";
  AppendExactRational(line, q.b * q.b, kStyle);
  AppendTerm(line, -(ExactRational(4) * q.a * q.c), "", false, kStyle);
  line += " = ";
  AppendExactRational(line, discriminant, kStyle);

  // x = (-b ± √d)/(2a), the root then taken.
  const ExactRational minus_b = -q.b, twice_a = ExactRational(2) * q.a;
  const ExactRational root = *ExactSquareRoot(discriminant.Magnitude());
  auto over_twice_a = [&](std::string& out, auto&& numerator) {
    out += '(';
    if (minus_b.Sign() != 0) {
      AppendExactRational(out, minus_b, kStyle);
      out += ' ';
    }
    numerator(out);
    out += ")/";
    AppendFactor(out, twice_a, kStyle);
  };
  std::string& formula = working.Line();
  formula += "x = ";
  over_twice_a(formula, [&](std::string& out) {
    out += kPlusMinus;
    if (minus_b.Sign() != 0) out += ' ';
    out += kRoot;
    AppendFactor(out, discriminant, kStyle);
  });
  formula += " = ";
  if (discriminant.Sign() == 0) {
    formula += ExactRationalText(roots.first) + " (a double root)";
    return;
  }
  over_twice_a(formula, [&](std::string& out) {
    out += kPlusMinus;
    if (minus_b.Sign() != 0) out += ' ';
    if (roots.complex) {
      AppendTerm(out, root, "i", true, kStyle);
    } else {
      AppendExactRational(out, root, kStyle);
    }
  });
  if (roots.complex) return AppendRootsText(working.Line(), roots);

  std::string& both = working.Line();
  for (const int sign : {1, -1}) {
    if (sign < 0) both += " or ";
    both += "x = (";
    if (minus_b.Sign() != 0) {
      AppendExactRational(both, minus_b, kStyle);
      both += sign > 0 ? " + " : " - ";
    } else if (sign < 0) {
      both += '-';
    }
    AppendExactRational(both, root, kStyle);
    both += ")/";
    AppendFactor(both, twice_a, kStyle);
    both += " = ";
    AppendExactRational(both, (minus_b + ExactRational(sign) * root) / twice_a, kStyle);
  }
}

// Divided by a, the constant taken to the right, the square completed and its root taken.
void WorkBySquare(const Quadratic& q, const Roots& roots, Working& working) {
  const ExactRational p = q.b / q.a, c = q.c / q.a;
  if (!(q.a == ExactRational(1))) {
    std::string& line = working.Line();
    line += "Divide both sides by ";
    AppendExactRational(line, q.a, kStyle);
    line += ": ";
    AppendSide(line, EquationSide{ExactRational(1), p, {}, c}, kStyle);
    line += " = 0";
  }
  if (c.Sign() != 0) {
    std::string& line = working.Line();
    line += c.Sign() > 0 ? "Subtract " : "Add ";
    AppendExactRational(line, c.Magnitude(), kStyle);
    line += c.Sign() > 0 ? " from both sides: " : " to both sides: ";
    AppendSide(line, EquationSide{ExactRational(1), p, {}, {}}, kStyle);
    line += " = ";
    AppendExactRational(line, -c, kStyle);
  }
  const ExactRational half = p / ExactRational(2), right = half * half - c;
  const EquationSide shifted{{}, ExactRational(1), {}, half};  // x + p/2
  if (half.Sign() != 0) {
    std::string& add = working.Line();
    add += "Add ";
    AppendExactRational(add, half * half, kStyle);
    add += " to both sides: ";
    AppendSide(add, EquationSide{ExactRational(1), p, {}, half * half}, kStyle);
    add += " = ";
    AppendExactRational(add, right, kStyle);

    std::string& square = working.Line();
    square += '(';
    AppendSide(square, shifted, kStyle);
    square += ')';
    square += kSquared;
    square += " = ";
    AppendExactRational(square, right, kStyle);
  }
  const ExactRational root = *ExactSquareRoot(right.Magnitude());
  std::string& taken = working.Line();
  AppendSide(taken, shifted, kStyle);
  taken += " = ";
  if (right.Sign() == 0) {
    taken += '0';
  } else {
    taken += kPlusMinus;
    if (roots.complex) {
      AppendTerm(taken, root, "i", true, kStyle);
    } else {
      AppendExactRational(taken, root, kStyle);
    }
  }
  if (right.Sign() == 0 || (roots.complex && half.Sign() != 0) || (!roots.complex && half.Sign() == 0)) {
    return AppendRootsText(working.Line(), roots);
  }
  if (roots.complex) return;
  std::string& moved = working.Line();
  moved += "x = ";
  AppendExactRational(moved, -half, kStyle);
  moved += ' ';
  moved += kPlusMinus;
  moved += ' ';
  AppendExactRational(moved, root, kStyle);

  std::string& both = working.Line();
  for (const int sign : {1, -1}) {
    if (sign < 0) both += " or ";
    both += "x = ";
    AppendExactRational(both, -half, kStyle);
    both += sign > 0 ? " + " : " - ";
    AppendExactRational(both, root, kStyle);
    both += " = ";
    AppendExactRational(both, -half + ExactRational(sign) * root, kStyle);
  }
}

}  // namespace

void WorkQuadraticProblem(const PrintedProblem& problem, SolutionMethod method, const std::string& sheet,
                          Working& working) {
  const std::optional<Equation> equation = ParseEquation(problem.lines.front());
  const EquationSide zero{};
  if (!equation || equation->left.squared.Sign() == 0 || equation->left.y.Sign() != 0 ||
      !(equation->right.squared == zero.squared && equation->right.x == zero.x && equation->right.y == zero.y &&
        equation->right.constant == zero.constant)) {
    ProblemFault(sheet, problem, "not a quadratic equation A x\xFD + B x + C = 0");
  }
  const Quadratic q{equation->left.squared, equation->left.x, equation->left.constant};
  const ExactRational discriminant = Discriminant(q);
  const std::optional<ExactRational> root = ExactSquareRoot(discriminant.Magnitude());
  if (!root) ProblemFault(sheet, problem, "its roots are neither rational nor complex with rational parts");

  Roots roots;
  const ExactRational twice_a = ExactRational(2) * q.a;
  if (discriminant.Sign() < 0) {
    roots.complex = true;
    roots.real = -q.b / twice_a;
    roots.imaginary = (*root / twice_a).Magnitude();
  } else {
    roots.first = (-q.b + *root) / twice_a;
    roots.second = (-q.b - *root) / twice_a;
  }
  HoldToKey(problem, sheet, roots);
  if (roots.complex) {
    working.SetAnswer({{roots.real, roots.imaginary}, {roots.real, -roots.imaginary}});
  } else {
    working.SetAnswer({{roots.first, {}}, {roots.second, {}}});
  }

  if (method == SolutionMethod::kFormula) return WorkByFormula(q, roots, working);
  if (method == SolutionMethod::kSquare || roots.complex) return WorkBySquare(q, roots, working);
  WorkByFactors(q, roots, working);
}

}  // namespace quorvane
