#include <array>
#include <numeric>

#include "solutions/worked_problems.h"

namespace quorvane {
namespace {

constexpr std::array<std::string_view, 2> kVariables = {"x", "y"};
constexpr std::array<std::string_view, 2> kEquationNames = {"first", "second"};

// k[0] x + k[1] y = c.
struct LinearEquation {
  std::array<ExactRational, 2> k;
  ExactRational c;

  LinearEquation Times(ExactRational factor) const { return {{k[0] * factor, k[1] * factor}, c * factor}; }
};

struct System {
  std::array<LinearEquation, 2> rows;
  std::array<ExactRational, 2> solution;
};

void AppendEquation(std::string& out, const LinearEquation& row, NumberStyle style) {
  AppendSide(out, EquationSide{{}, row.k[0], row.k[1], {}}, style);
  out += " = ";
  AppendExactRational(out, row.c, style);
}

// "Subtract 6 from both sides: 2x = 6" and "Divide both sides by 2: x = 3", from
// k v + constant = right.
void SolveForOne(Working& working, ExactRational k, int variable, ExactRational constant, ExactRational right,
                 NumberStyle style) {
  if (constant.Sign() != 0) {
    std::string& line = working.Line();
    line += constant.Sign() > 0 ? "Subtract " : "Add ";
    AppendExactRational(line, constant.Magnitude(), style);
    line += constant.Sign() > 0 ? " from both sides: " : " to both sides: ";
    AppendTerm(line, k, kVariables[variable], true, style);
    line += " = ";
    AppendExactRational(line, right - constant, style);
  }
  if (!(k == ExactRational(1))) {
    std::string& line = working.Line();
    line += "Divide both sides by ";
    AppendExactRational(line, k, style);
    line += ": ";
    AppendQuotient(line, kVariables[variable][0], right - constant, k, style);
  }
}

// The row whose coefficient of `variable` is the smaller: the easier to solve for it.
int EasierRow(const System& system, int variable) {
  return system.rows[1].k[variable].Magnitude() < system.rows[0].k[variable].Magnitude() ? 1 : 0;
}

// Puts the value of `known` into a row and solves it for the other variable.
void SubstituteBack(const System& system, int known, Working& working, NumberStyle style) {
  const int other = 1 - known;
  const int row_index = EasierRow(system, other);
  const LinearEquation& row = system.rows[row_index];
  std::string& line = working.Line();
  line += "Substitute into the ";
  line += kEquationNames[row_index];
  line += " equation: ";
  const ExactRational value = system.solution[known];
  auto term = [&](int variable, bool first) {
    if (variable == other) return AppendTerm(line, row.k[other], kVariables[other], first, style);
    if (first) {
      if (row.k[known].Sign() < 0) line += '-';
    } else {
      line += row.k[known].Sign() < 0 ? " - " : " + ";
    }
    if (!(row.k[known].Magnitude() == ExactRational(1))) {
      AppendExactRational(line, row.k[known].Magnitude(), style);
      line += kTimes;
    }
    AppendFactor(line, value, style);
  };
  term(0, true);
  term(1, false);
  line += " = ";
  AppendExactRational(line, row.c, style);
  SolveForOne(working, row.k[other], other, row.k[known] * value, row.c, style);
}

void WorkByElimination(const System& system, Working& working, NumberStyle style) {
  // The variable whose coefficients have the smaller common multiple goes.
  auto multiple = [&](int variable) {
    const ExactRational first = system.rows[0].k[variable].Magnitude(), second = system.rows[1].k[variable].Magnitude();
    const std::int64_t divisor = std::gcd(first.numerator(), second.numerator());
    return ExactRational(first.numerator() / divisor) * second;
  };
  const int gone = multiple(1) < multiple(0) ? 1 : 0, kept = 1 - gone;
  const ExactRational common = multiple(gone);
  std::array<LinearEquation, 2> multiplied;
  for (int row = 0; row < 2; ++row) {
    const ExactRational factor = common / system.rows[row].k[gone].Magnitude();
    multiplied[row] = system.rows[row].Times(factor);
    if (factor == ExactRational(1)) continue;
    std::string& line = working.Line();
    line += "Multiply the ";
    line += kEquationNames[row];
    line += " equation by ";
    AppendExactRational(line, factor, style);
    line += ": ";
    AppendEquation(line, multiplied[row], style);
  }
  const bool subtract = multiplied[0].k[gone] == multiplied[1].k[gone];
  const ExactRational sign = subtract ? ExactRational(-1) : ExactRational(1);
  const LinearEquation sum{{multiplied[0].k[0] + sign * multiplied[1].k[0], multiplied[0].k[1] + sign * multiplied[1].k[1]},
                           multiplied[0].c + sign * multiplied[1].c};
  std::string& line = working.Line();
  line += subtract ? "Subtract the second equation from the first: " : "Add the equations: ";
  AppendTerm(line, sum.k[kept], kVariables[kept], true, style);
  line += " = ";
  AppendExactRational(line, sum.c, style);
  SolveForOne(working, sum.k[kept], kept, ExactRational(0), sum.c, style);
  SubstituteBack(system, kept, working, style);
}

void WorkBySubstitution(const System& system, Working& working, NumberStyle style) {
  // The variable with the smallest coefficient, from its row: x = p + q y.
  int row_index = 0, solved = 0;
  for (int row = 0; row < 2; ++row) {
    for (int variable = 0; variable < 2; ++variable) {
      if (system.rows[row].k[variable].Magnitude() < system.rows[row_index].k[solved].Magnitude()) {
        row_index = row, solved = variable;
      }
    }
  }
  const int other = 1 - solved, into = 1 - row_index;
  const LinearEquation& from = system.rows[row_index];
  const ExactRational p = from.c / from.k[solved], q = -from.k[other] / from.k[solved];
  auto expression = [&](std::string& out) {
    if (q.Sign() == 0) return AppendExactRational(out, p, style);
    AppendTerm(out, q, kVariables[other], true, style);
    if (p.Sign() != 0) AppendTerm(out, p, "", false, style);
  };
  std::string& solve = working.Line();
  solve += "Solve the ";
  solve += kEquationNames[row_index];
  solve += " equation for ";
  solve += kVariables[solved];
  solve += ": ";
  solve += kVariables[solved];
  solve += " = ";
  expression(solve);

  const LinearEquation& row = system.rows[into];
  const ExactRational k = row.k[solved];
  auto other_term_after = [&](std::string& out, bool first) {
    AppendTerm(out, row.k[other], kVariables[other], first, style);
  };
  std::string& put = working.Line();
  put += "Substitute into the ";
  put += kEquationNames[into];
  put += " equation: ";
  auto bracketed = [&](std::string& out) {
    if (k == ExactRational(-1)) {
      out += '-';
    } else if (!(k == ExactRational(1))) {
      AppendExactRational(out, k, style);
    }
    out += '(';
    expression(out);
    out += ')';
  };
  if (solved == 0) {
    bracketed(put);
    other_term_after(put, false);
  } else {
    other_term_after(put, true);
    put += k.Sign() < 0 ? " - " : " + ";
    if (k.Sign() < 0) {
      // "- 3(...)" rather than "+ -3(...)".
      const std::size_t at = put.size();
      bracketed(put);
      put.erase(at, 1);
    } else {
      bracketed(put);
    }
  }
  put += " = ";
  AppendExactRational(put, row.c, style);

  const ExactRational from_bracket = k * q, constant = k * p, gathered = from_bracket + row.k[other];
  std::string& out = working.Line();
  out += "Multiply out: ";
  bool first = true;
  auto append = [&](ExactRational coefficient, std::string_view variable) {
    if (coefficient.Sign() == 0) return;
    AppendTerm(out, coefficient, variable, first, style);
    first = false;
  };
  if (solved == 0) {
    append(from_bracket, kVariables[other]);
    append(constant, "");
    append(row.k[other], kVariables[other]);
  } else {
    append(row.k[other], kVariables[other]);
    append(from_bracket, kVariables[other]);
    append(constant, "");
  }
  if (first) out += '0';
  out += " = ";
  AppendExactRational(out, row.c, style);

  if (from_bracket.Sign() != 0) {
    std::string& collect = working.Line();
    collect += "Collect the terms: ";
    AppendSide(collect, EquationSide{{}, other == 0 ? gathered : ExactRational(), other == 1 ? gathered : ExactRational(), constant},
               style);
    collect += " = ";
    AppendExactRational(collect, row.c, style);
  }
  SolveForOne(working, gathered, other, constant, row.c, style);

  std::string& back = working.Line();
  back += "Then: ";
  back += kVariables[solved];
  back += " = ";
  if (q.Sign() != 0) {
    if (q.Sign() < 0) back += '-';
    if (!(q.Magnitude() == ExactRational(1))) {
      AppendFactor(back, q.Magnitude(), style);
      back += kTimes;
    }
    AppendFactor(back, system.solution[other], style);
    if (p.Sign() != 0) AppendTerm(back, p, "", false, style);
    back += " = ";
  }
  AppendExactRational(back, system.solution[solved], style);
}

void WorkByCramer(const System& system, Working& working, NumberStyle style) {
  const LinearEquation &first = system.rows[0], &second = system.rows[1];
  auto determinant = [&](std::string_view name, ExactRational a, ExactRational b, ExactRational c, ExactRational d) {
    std::string& line = working.Line();
    line += name;
    line += " = ";
    AppendFactor(line, a, style);
    line += kTimes;
    AppendFactor(line, b, style);
    line += " - ";
    AppendFactor(line, c, style);
    line += kTimes;
    AppendFactor(line, d, style);
    line += " = ";
    const ExactRational value = a * b - c * d;
    AppendExactRational(line, value, style);
    return value;
  };
  const ExactRational d = determinant("D", first.k[0], second.k[1], first.k[1], second.k[0]);
  const std::array<ExactRational, 2> parts = {determinant("Dx", first.c, second.k[1], first.k[1], second.c),
                                              determinant("Dy", first.k[0], second.c, first.c, second.k[0])};
  for (int variable = 0; variable < 2; ++variable) {
    std::string& line = working.Line();
    line += kVariables[variable];
    line += " = D";
    line += kVariables[variable];
    line += "/D = ";
    AppendExactRational(line, parts[variable], style);
    line += '/';
    AppendFactor(line, d, style);
    line += " = ";
    AppendExactRational(line, system.solution[variable], style);
  }
}

}  // namespace

void WorkSystemsProblem(const PrintedProblem& problem, SolutionMethod method, NumberStyle style,
                        const std::string& sheet, Working& working) {
  System system;
  for (int row = 0; row < 2; ++row) {
    const std::optional<Equation> equation = ParseEquation(problem.lines[row]);
    if (!equation || equation->left.squared.Sign() != 0 || equation->left.constant.Sign() != 0 ||
        equation->right.squared.Sign() != 0 || equation->right.x.Sign() != 0 || equation->right.y.Sign() != 0 ||
        equation->left.x.Sign() == 0 || equation->left.y.Sign() == 0) {
      ProblemFault(sheet, problem, "not a system of two equations a x + b y = c");
    }
    system.rows[row] = {{equation->left.x, equation->left.y}, equation->right.constant};
  }
  const LinearEquation &first = system.rows[0], &second = system.rows[1];
  const ExactRational determinant = first.k[0] * second.k[1] - first.k[1] * second.k[0];
  if (determinant.Sign() == 0) ProblemFault(sheet, problem, "its equations have no single solution");
  system.solution = {(first.c * second.k[1] - first.k[1] * second.c) / determinant,
                     (first.k[0] * second.c - first.c * second.k[0]) / determinant};

  const std::optional<ExactRational> x = ParseAnswer(problem.answers[0], 'x');
  const std::optional<ExactRational> y = ParseAnswer(problem.answers[1], 'y');
  if (!x || !y || !(*x == system.solution[0]) || !(*y == system.solution[1])) {
    KeyDisagrees(sheet, problem,
                 "x = " + ExactRationalText(system.solution[0], style) + ", y = " +
                     ExactRationalText(system.solution[1], style));
  }

  working.SetAnswer({{system.solution[0], {}}, {system.solution[1], {}}});
  if (method == SolutionMethod::kSubstitution) {
    WorkBySubstitution(system, working, style);
  } else if (method == SolutionMethod::kCramer) {
    WorkByCramer(system, working, style);
  } else {
    WorkByElimination(system, working, style);
  }
  std::string& answer = working.Line();
  answer += "x = ";
  answer += AnswerValue(problem.answers[0]);
  answer += ", y = ";
  answer += AnswerValue(problem.answers[1]);
}

}  // namespace quorvane
