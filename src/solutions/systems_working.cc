/*
 * Writes out, step by step, how a pair of linear equations in x and y is solved, in exact rational
 * arithmetic. WorkSystemsProblem parses and checks both lines, computes the solution by
 * determinants and compares it with the key before a step is written. A decimal system is then
 * scaled to whole numbers, and elimination, substitution or Cramer's rule works on the scaled
 * rows, while the closing answer and check use the rows as given. Each step's text is finished
 * before Line() is called for the next, so no reference to an earlier line is used after a later
 * call. Variables and rows are indices 0 and 1, so `1 - index` is the other one.
 */
#include <array>
#include <numeric>
#include <tuple>

#include "solutions/worked_problems.h"

namespace quorvane {
namespace {

constexpr std::array<std::string_view, 2> kVariables = {"x", "y"};
constexpr std::array<std::string_view, 2> kEquationNames = {"first", "second"};

// k[0] x + k[1] y = c.
struct LinearEquation {
  std::array<ExactRational, 2> k;
  ExactRational c;

  // Scales both sides alike, so a factor other than zero leaves the row's solutions as they were;
  // elimination and the clearing of decimals both depend on that.
  LinearEquation Times(ExactRational factor) const { return {{k[0] * factor, k[1] * factor}, c * factor}; }
};

struct System {
  std::array<LinearEquation, 2> rows;
  // Set by WorkSystemsProblem before a method runs. The methods read it wherever a found value is
  // put back, so it must stay the solution of `rows` if these are rescaled.
  std::array<ExactRational, 2> solution;
};

// How a system's steps write their numbers: `line` for the line at hand, `answer` for
// the worksheet's answers. A decimal system's line that holds a fraction is written in
// fractions throughout, and a value it finds is then given as a decimal too.
struct Styles {
  NumberStyle line, answer;
};

bool HasDecimalForm(ExactRational value) { return !WrittenAsFraction(value, NumberStyle::kDecimals); }

void AppendEquation(std::string& out, const LinearEquation& row, NumberStyle style) {
  AppendSide(out, EquationSide{{}, row.k[0], row.k[1], {}}, style);
  out += " = ";
  AppendExactRational(out, row.c, style);
}

// " = -0.72" after a value a decimal system's line has written as a fraction.
void AppendDecimalOf(std::string& out, ExactRational value, Styles styles) {
  // Adds nothing on a fractions sheet, nor where the line could already write the value without a
  // fraction.
  if (styles.answer == NumberStyle::kFractions || !WrittenAsFraction(value, styles.line)) return;
  out += " = ";
  AppendExactRational(out, value, styles.answer);
}

// "Subtract 6 from both sides: 2x = 6" and "Divide both sides by 2: x = 3", from
// k v + constant = right.
void SolveForOne(Working& working, ExactRational k, int variable, ExactRational constant, ExactRational right,
                 Styles styles) {
  const NumberStyle style = styles.line;
  // Stays null when neither step below is needed, that is when the constant is zero and k is 1:
  // the caller's line then already reads as the solved equation.
  std::string* line = nullptr;
  // The sign picks the wording and the magnitude is what gets printed, while `right - constant`
  // serves both cases: with -20 on the left and 2 on the right the step says "Add 20" and the new
  // right side is 2 + 20 = 22.
  if (constant.Sign() != 0) {
    line = &working.Line();
    *line += constant.Sign() > 0 ? "Subtract " : "Add ";
    AppendExactRational(*line, constant.Magnitude(), style);
    *line += constant.Sign() > 0 ? " from both sides: " : " to both sides: ";
    AppendTerm(*line, k, kVariables[variable], true, style);
    *line += " = ";
    AppendExactRational(*line, right - constant, style);
  }
  // Only a coefficient of exactly 1 ends the work here; -1 still gets its own division step. k
  // must not be zero, which the callers ensure by working on a system with a nonzero determinant.
  if (!(k == ExactRational(1))) {
    line = &working.Line();
    *line += "Divide both sides by ";
    AppendExactRational(*line, k, style);
    *line += ": ";
    AppendQuotient(*line, kVariables[variable][0], right - constant, k, style);
  }
  if (line != nullptr) AppendDecimalOf(*line, (right - constant) / k, styles);
}

// The row whose coefficient of `variable` is the smaller: the easier to solve for it.
int EasierRow(const System& system, int variable) {
  // Compares magnitudes, so -2 beats 3, and a tie goes to the first row. Neither coefficient can
  // be zero, as WorkSystemsProblem refuses such equations, so the chosen one can be divided by.
  return system.rows[1].k[variable].Magnitude() < system.rows[0].k[variable].Magnitude() ? 1 : 0;
}

// "2·3", " - (-1/3)", " + 4": a coefficient times a value, as a term of a sum.
void AppendProduct(std::string& out, ExactRational coefficient, ExactRational value, bool first, NumberStyle style) {
  // The coefficient's sign becomes the operator and only its magnitude is written as a factor; the
  // value keeps its own sign, in brackets from AppendFactor. A coefficient of -1 and a value of -2
  // later in the sum give " - (-2)".
  if (first) {
    if (coefficient.Sign() < 0) out += '-';
  } else {
    out += coefficient.Sign() < 0 ? " - " : " + ";
  }
  if (!(coefficient.Magnitude() == ExactRational(1))) {
    AppendFactor(out, coefficient.Magnitude(), style);
    out += kTimes;
  } else if (first && coefficient.Sign() > 0) {
    // Nothing stands before the value here, so a negative one can open the sum without brackets.
    return AppendExactRational(out, value, style);
  }
  AppendFactor(out, value, style);
}

// "2·3 + 3y": a row's terms with the value of `known` put in for it.
void AppendWithValue(std::string& out, const LinearEquation& row, int known, ExactRational value, NumberStyle style) {
  // Going by variable keeps x before y whichever is known. `variable == 0` can mean "first term"
  // because the x coefficient is never zero and so always writes something.
  for (int variable = 0; variable < 2; ++variable) {
    if (variable == known) {
      AppendProduct(out, row.k[variable], value, variable == 0, style);
    } else {
      AppendTerm(out, row.k[variable], kVariables[variable], variable == 0, style);
    }
  }
}

// Puts the value of `known` into a row and solves it for the other variable.
void SubstituteBack(const System& system, int known, Working& working, Styles styles) {
  const int other = 1 - known;
  // The row is chosen by the coefficient of the variable still to be found, since that is the
  // number the last step divides by.
  const int row_index = EasierRow(system, other);
  const LinearEquation& row = system.rows[row_index];
  const ExactRational value = system.solution[known];
  std::string& line = working.Line();
  line += "Substitute ";
  line += kVariables[known];
  line += " = ";
  AppendExactRational(line, value, styles.line);
  line += " into the ";
  line += kEquationNames[row_index];
  line += " equation: ";
  AppendWithValue(line, row, known, value, styles.line);
  line += " = ";
  AppendExactRational(line, row.c, styles.line);
  // The known term, now a number, is the constant to move: 3x + 2y = 2 with x = 2 passes k = 2,
  // constant = 6 and right = 2, which leads to 2y = -4.
  SolveForOne(working, row.k[other], other, row.k[known] * value, row.c, styles);
}

void WorkByElimination(const System& system, Working& working, Styles styles) {
  const NumberStyle style = styles.line;
  // The variable whose coefficients have the smaller common multiple goes.
  auto multiple = [&](int variable) {
    // Least common multiple of the two magnitudes: 4 and 6 have the divisor 2, giving 4/2·6 = 12.
    // Looking at numerators alone is enough because the coefficients are whole, checked on parsing
    // and kept whole by the powers of ten that clear decimals.
    const ExactRational first = system.rows[0].k[variable].Magnitude(), second = system.rows[1].k[variable].Magnitude();
    const std::int64_t divisor = std::gcd(first.numerator(), second.numerator());
    return ExactRational(first.numerator() / divisor) * second;
  };
  // A tie eliminates x, since y must be strictly cheaper to be chosen.
  const int gone = multiple(1) < multiple(0) ? 1 : 0, kept = 1 - gone;
  const ExactRational common = multiple(gone);
  // Read from the unscaled rows, which is sound because the factors below are positive and leave
  // the signs alone. Like signs cancel by subtraction, unlike signs by addition.
  const bool subtract = system.rows[0].k[gone].Sign() == system.rows[1].k[gone].Sign();
  std::array<LinearEquation, 2> multiplied;
  for (int row = 0; row < 2; ++row) {
    // For 3x + 2y = 2 and 4x - y = 10 the multiples are 12 for x and 2 for y, so y goes; the
    // factors are 1 and 2, and the second row becomes 8x - 2y = 20.
    const ExactRational factor = common / system.rows[row].k[gone].Magnitude();
    multiplied[row] = system.rows[row].Times(factor);
    // The row has been stored by now, so skipping a factor of 1 drops only the sentence, not the
    // data.
    if (factor == ExactRational(1)) continue;
    std::string& line = working.Line();
    line += "Multiply the ";
    line += kEquationNames[row];
    line += " equation by ";
    AppendExactRational(line, factor, style);
    line += " to make the ";
    line += kVariables[gone];
    line += subtract ? " terms equal: " : " terms opposites: ";
    AppendEquation(line, multiplied[row], style);
  }
  const ExactRational sign = subtract ? ExactRational(-1) : ExactRational(1);
  // The coefficient of `gone` comes out as zero. That of `kept` cannot, because the rows would
  // then be proportional and the determinant zero. In the example above the sum is 11x = 22.
  const LinearEquation sum{{multiplied[0].k[0] + sign * multiplied[1].k[0], multiplied[0].k[1] + sign * multiplied[1].k[1]},
                           multiplied[0].c + sign * multiplied[1].c};
  std::string& line = working.Line();
  line += subtract ? "Subtract the second equation from the first to eliminate " : "Add the equations to eliminate ";
  line += kVariables[gone];
  line += ": ";
  AppendTerm(line, sum.k[kept], kVariables[kept], true, style);
  line += " = ";
  AppendExactRational(line, sum.c, style);
  // A constant of zero leaves out the moving step, so at most a division follows.
  SolveForOne(working, sum.k[kept], kept, ExactRational(0), sum.c, styles);
  // Goes back to the rows before multiplication, whose numbers are no larger than those of the
  // multiplied ones.
  SubstituteBack(system, kept, working, styles);
}

// Where substitution starts: `variable` = p + q·(the other), from `row`.
struct Isolation {
  int row = 0, variable = 0;
  // From a x + b y = c solved for x, p = c/a and q = -b/a. q is never zero, since both
  // coefficients are nonzero.
  ExactRational p, q;
};

// A coefficient of 1 or -1 where there is one, else the simplest fractions: in a decimal
// system those with a decimal form first, then the smaller denominators.
Isolation EasiestIsolation(const System& system, NumberStyle style) {
  Isolation best;
  // Tuples compare field by field with false before true, so a unit coefficient outweighs
  // everything after it. The starting cost is all zeros and would beat real candidates, hence
  // `found`.
  std::tuple<bool, bool, std::int64_t, std::int64_t, ExactRational> best_cost;
  bool found = false;
  for (int row = 0; row < 2; ++row) {
    for (int variable = 0; variable < 2; ++variable) {
      const LinearEquation& from = system.rows[row];
      const Isolation isolation{row, variable, from.c / from.k[variable], -from.k[1 - variable] / from.k[variable]};
      // Matters on a decimal sheet only; in fractions this field is false for each candidate and
      // the denominators decide.
      const bool awkward = style == NumberStyle::kDecimals && !(HasDecimalForm(isolation.p) && HasDecimalForm(isolation.q));
      const auto cost = std::make_tuple(!(from.k[variable].Magnitude() == ExactRational(1)), awkward,
                                        std::max(isolation.p.denominator(), isolation.q.denominator()),
                                        isolation.p.denominator() + isolation.q.denominator(), from.k[variable].Magnitude());
      // The strict comparison keeps the earlier of equal candidates, first row before second and x
      // before y. For 3x + 2y = 2 and 4x - y = 10 the y of the second row wins, as the only
      // coefficient of magnitude 1.
      if (!found || cost < best_cost) best = isolation, best_cost = cost, found = true;
    }
  }
  return best;
}

// "y = 4x - 10": the isolated variable's expression.
void AppendExpression(std::string& out, const Isolation& isolation, NumberStyle style) {
  // q is nonzero, so its term always opens the expression and the constant can follow with an
  // operator, or be left out when zero.
  AppendTerm(out, isolation.q, kVariables[1 - isolation.variable], true, style);
  if (isolation.p.Sign() != 0) AppendTerm(out, isolation.p, "", false, style);
}

// "Subtract 3x from both sides: 2y = -3x + 12", "Divide by 2: y = -(3/2)x + 6".
void Isolate(const System& system, const Isolation& isolation, Working& working, NumberStyle style) {
  const int solved = isolation.variable, other = 1 - solved;
  const LinearEquation& from = system.rows[isolation.row];
  working.Line() += "Solve the " + std::string(kEquationNames[isolation.row]) + " equation for " +
                    std::string(kVariables[solved]) + ":";
  std::string& move = working.Line();
  // The moved term changes sign on the right while its magnitude is named in the sentence: 3x - y
  // = 5 solved for y gives "Subtract 3x from both sides: -y = -3x + 5", then "Divide by -1: y = 3x
  // - 5".
  move += from.k[other].Sign() > 0 ? "Subtract " : "Add ";
  AppendTerm(move, from.k[other].Magnitude(), kVariables[other], true, style);
  move += from.k[other].Sign() > 0 ? " from both sides: " : " to both sides: ";
  AppendTerm(move, from.k[solved], kVariables[solved], true, style);
  move += " = ";
  EquationSide right;
  (other == 0 ? right.x : right.y) = -from.k[other];
  right.constant = from.c;
  AppendSide(move, right, style);
  // With a coefficient of 1 the line just written already has the variable alone.
  if (from.k[solved] == ExactRational(1)) return;
  std::string& divide = working.Line();
  divide += "Divide by ";
  AppendExactRational(divide, from.k[solved], style);
  divide += ": ";
  divide += kVariables[solved];
  divide += " = ";
  AppendExpression(divide, isolation, style);
}

void WorkBySubstitution(const System& system, Working& working, Styles styles) {
  const Isolation isolation = EasiestIsolation(system, styles.line);
  // The expression must go into the other row; put into its own it would cancel to c = c and
  // determine nothing.
  const int solved = isolation.variable, other = 1 - solved, into = 1 - isolation.row;
  const ExactRational p = isolation.p, q = isolation.q;
  // One value without a decimal form turns the whole derivation to fractions, so that no line
  // mixes the two. `styles.answer` is carried along unchanged in line_styles, which lets
  // SolveForOne and the last step add the decimal.
  const NumberStyle style = HasDecimalForm(p) && HasDecimalForm(q) ? styles.line : NumberStyle::kFractions;
  const Styles line_styles{style, styles.answer};
  Isolate(system, isolation, working, style);

  const LinearEquation& row = system.rows[into];
  const ExactRational k = row.k[solved];
  std::string& put = working.Line();
  put += "Substitute ";
  put += kVariables[solved];
  put += " = ";
  AppendExpression(put, isolation, style);
  put += " into the ";
  put += kEquationNames[into];
  put += " equation: ";
  // Writes k directly against the bracket, with its sign; 1 is left out and -1 shrinks to a bare
  // minus.
  auto bracketed = [&](std::string& out) {
    if (k == ExactRational(-1)) {
      out += '-';
    } else if (!(k == ExactRational(1))) {
      AppendExactRational(out, k, style);
    }
    out += '(';
    AppendExpression(out, isolation, style);
    out += ')';
  };
  // The bracket stands where the solved variable stood, so x's place stays ahead of y's.
  if (solved == 0) {
    bracketed(put);
    AppendTerm(put, row.k[other], kVariables[other], false, style);
  } else {
    AppendTerm(put, row.k[other], kVariables[other], true, style);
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

  // With y = 4x - 10 put into 3x + 2y = 2, k is 2, so from_bracket = 8, constant = -20 and
  // gathered = 8 + 3 = 11. `gathered` is the determinant divided by the isolated coefficient, up
  // to sign, so it is not zero and can be divided by.
  const ExactRational from_bracket = k * q, constant = k * p, gathered = from_bracket + row.k[other];
  std::string& out = working.Line();
  out += "Multiply out: ";
  bool first = true;
  // Only the constant can be zero here, when p is; skipping it avoids a stray "+ 0".
  auto append = [&](ExactRational coefficient, std::string_view variable) {
    if (coefficient.Sign() == 0) return;
    AppendTerm(out, coefficient, variable, first, style);
    first = false;
  };
  // Keeps the order of the line above, with the bracket's terms standing where the bracket was:
  // "3x + 8x - 20" in the example.
  if (solved == 0) {
    append(from_bracket, kVariables[other]);
    append(constant, "");
    append(row.k[other], kVariables[other]);
  } else {
    append(row.k[other], kVariables[other]);
    append(from_bracket, kVariables[other]);
    append(constant, "");
  }
  out += " = ";
  AppendExactRational(out, row.c, style);

  std::string& collect = working.Line();
  collect += "Collect like terms: ";
  EquationSide gathered_side;
  (other == 0 ? gathered_side.x : gathered_side.y) = gathered;
  gathered_side.constant = constant;
  AppendSide(collect, gathered_side, style);
  collect += " = ";
  AppendExactRational(collect, row.c, style);
  SolveForOne(working, gathered, other, constant, row.c, line_styles);

  const ExactRational value = system.solution[other];
  std::string& back = working.Line();
  back += "Then substitute ";
  back += kVariables[other];
  back += " = ";
  AppendExactRational(back, value, style);
  back += " into ";
  back += kVariables[solved];
  back += " = ";
  AppendExpression(back, isolation, style);
  back += ": ";
  back += kVariables[solved];
  back += " = ";
  EquationSide expression;
  (other == 0 ? expression.x : expression.y) = q;
  expression.constant = p;
  // The value is passed for both x and y because only the slot holding q is nonzero, so the other
  // is never read. The example ends "y = 4·2 - 10 = 8 - 10 = -2".
  AppendSubstitutedSide(back, expression, ExactComplex{value, {}}, value, style);
  AppendDecimalOf(back, system.solution[solved], line_styles);
}

// "D = 3·9 - (-2)·(-2) = 27 - 4 = 23": a determinant's two products, each worked out,
// and their difference.
ExactRational WorkDeterminant(Working& working, std::string_view name, ExactRational a, ExactRational b,
                              ExactRational c, ExactRational d, NumberStyle style) {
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
  AppendExactRational(line, a * b, style);
  // "27 - 4", "-286 + 270", "28 - 0".
  line += (c * d).Sign() < 0 ? " + " : " - ";
  // The operator before it has absorbed the product's sign, so only the magnitude may follow.
  AppendExactRational(line, (c * d).Magnitude(), style);
  line += " = ";
  const ExactRational value = a * b - c * d;
  AppendExactRational(line, value, style);
  return value;
}

void WorkByCramer(const System& system, Working& working, Styles styles) {
  const NumberStyle style = styles.line;
  const LinearEquation &first = system.rows[0], &second = system.rows[1];
  auto determinant = [&](std::string_view name, ExactRational a, ExactRational b, ExactRational c, ExactRational d) {
    return WorkDeterminant(working, name, a, b, c, d, style);
  };
  // The arguments come as the two products, a·b and c·d, not in the reading order of a matrix. D
  // is nonzero because the system was checked and scaling keeps it so.
  const ExactRational d = determinant("D", first.k[0], second.k[1], first.k[1], second.k[0]);
  // Dx has the constants in place of the x coefficients and Dy in place of the y ones. Braced
  // initialisers run left to right, which guarantees that the Dx line is written before the Dy
  // line.
  const std::array<ExactRational, 2> parts = {determinant("Dx", first.c, second.k[1], first.k[1], second.c),
                                              determinant("Dy", first.k[0], second.c, first.c, second.k[0])};
  for (int variable = 0; variable < 2; ++variable) {
    std::string& line = working.Line();
    line += kVariables[variable];
    line += " = D";
    line += kVariables[variable];
    line += "/D = ";
    AppendQuotientSteps(line, parts[variable], d, style);
    AppendDecimalOf(line, system.solution[variable], styles);
  }
}

// "Multiply the first equation by 100 to clear the decimals: 600x + 300y = -132", for
// each equation whose constant is not whole.
System ClearedOfDecimals(const System& system, Working& working) {
  // The copy brings `solution` along, still valid because scaling a row does not move it.
  System cleared = system;
  for (int row = 0; row < 2; ++row) {
    // The coefficients are whole already, so the constant alone decides: 0.25 goes to 2.5 and then
    // 25, factor 100. The loop ends only for finite decimals, which is what the equation parser's
    // runs of digits and points denote.
    ExactRational factor = 1;
    while (!(system.rows[row].c * factor).IsInteger()) factor = factor * 10;
    if (factor == ExactRational(1)) continue;
    cleared.rows[row] = system.rows[row].Times(factor);
    std::string& line = working.Line();
    line += "Multiply the ";
    line += kEquationNames[row];
    line += " equation by ";
    AppendExactRational(line, factor, NumberStyle::kFractions);
    line += " to clear the decimals: ";
    AppendEquation(line, cleared.rows[row], NumberStyle::kFractions);
  }
  return cleared;
}

// "Check in the first equation: 2·3 + 3·2 = 6 + 6 = 12": the solution put back into each
// equation as the worksheet gives it, down to its right side.
void CheckInEachEquation(const System& system, Working& working, NumberStyle style) {
  for (int row = 0; row < 2; ++row) {
    std::string& line = working.Line();
    line += "Check in the ";
    line += kEquationNames[row];
    line += " equation: ";
    const LinearEquation& equation = system.rows[row];
    // Writes its own equals signs and closes with the sum, which matches the row's right side
    // because the solution is exact.
    AppendSubstitutedSide(line, EquationSide{{}, equation.k[0], equation.k[1], {}}, ExactComplex{system.solution[0], {}},
                          system.solution[1], style);
  }
}

}  // namespace

void WorkSystemsProblem(const PrintedProblem& problem, SolutionMethod method, NumberStyle style,
                        const std::string& sheet, Working& working) {
  System system;
  for (int row = 0; row < 2; ++row) {
    const std::optional<Equation> equation = ParseEquation(problem.lines[row]);
    // Everything later leans on this shape: both variables on the left with nonzero whole
    // coefficients, and only a constant on the right. Divisions by coefficients and the gcd in
    // elimination need no checks of their own because of it.
    if (!equation || equation->left.squared.Sign() != 0 || equation->left.constant.Sign() != 0 ||
        equation->right.squared.Sign() != 0 || equation->right.x.Sign() != 0 || equation->right.y.Sign() != 0 ||
        equation->left.x.Sign() == 0 || equation->left.y.Sign() == 0 || !equation->left.x.IsInteger() ||
        !equation->left.y.IsInteger()) {
      ProblemFault(sheet, problem, "not a system of two equations a x + b y = c");
    }
    system.rows[row] = {{equation->left.x, equation->left.y}, equation->right.constant};
  }
  const LinearEquation &first = system.rows[0], &second = system.rows[1];
  const ExactRational determinant = first.k[0] * second.k[1] - first.k[1] * second.k[0];
  // Zero means parallel or coinciding lines. ProblemFault does not return, so the division below
  // never meets a zero.
  if (determinant.Sign() == 0) ProblemFault(sheet, problem, "its equations have no single solution");
  // For 3x + 2y = 2 and 4x - y = 10 the determinant is -3 - 8 = -11, so x = (-2 - 20)/-11 = 2 and
  // y = (30 - 8)/-11 = -2.
  system.solution = {(first.c * second.k[1] - first.k[1] * second.c) / determinant,
                     (first.k[0] * second.c - first.c * second.k[0]) / determinant};

  // Done before the first line is written, so a disagreement with the key leaves no steps in
  // `working`.
  if (problem.answers[0] != SystemsKeyAnswer(problem.kind, 0, system.solution[0]) ||
      problem.answers[1] != SystemsKeyAnswer(problem.kind, 1, system.solution[1])) {
    KeyDisagrees(sheet, problem,
                 "x = " + ExactRationalText(system.solution[0], style) + ", y = " +
                     ExactRationalText(system.solution[1], style));
  }

  working.SetAnswer({{system.solution[0], {}}, {system.solution[1], {}}});
  // Writes its scaling steps as it runs, so it has to come before the method's own.
  const System worked = style == NumberStyle::kDecimals ? ClearedOfDecimals(system, working) : system;
  // Line and answer start out alike; only substitution lets them differ, when its expression has
  // no decimal form.
  const Styles styles{style, style};
  // Elimination is the fallback for every method other than the two named here.
  if (method == SolutionMethod::kSubstitution) {
    WorkBySubstitution(worked, working, styles);
  } else if (method == SolutionMethod::kCramer) {
    WorkByCramer(worked, working, styles);
  } else {
    WorkByElimination(worked, working, styles);
  }
  std::string& answer = working.Line();
  answer += "x = ";
  AppendExactRational(answer, system.solution[0], style);
  answer += ", y = ";
  AppendExactRational(answer, system.solution[1], style);
  // Takes `system`, not `worked`, so the check runs on the equations the reader was given.
  CheckInEachEquation(system, working, style);
}

}  // namespace quorvane
