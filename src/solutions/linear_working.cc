#include "solutions/worked_problems.h"

namespace quorvane {

namespace {

void AppendCheck(Working& working, const Equation& equation, ExactRational root) {
  std::string& check = working.Line();
  check += "Check x = ";
  AppendExactRational(check, root, NumberStyle::kFractions);
  check += ": ";
  AppendSubstitutedSide(check, equation.left, {root, {}}, {}, NumberStyle::kFractions);
}

}  // namespace

// A x + B = C: B taken from both sides, then both divided by A.
void WorkLinearProblem(const PrintedProblem& problem, const std::string& sheet, Working& working) {
  const std::optional<Equation> equation = ParseEquation(problem.lines.front());
  if (!equation || equation->left.squared.Sign() != 0 || equation->left.y.Sign() != 0 || equation->left.x.Sign() == 0 ||
      !(equation->right.x.Sign() == 0 && equation->right.y.Sign() == 0 && equation->right.squared.Sign() == 0) ||
      !equation->left.x.IsInteger() || !equation->left.constant.IsInteger() || !equation->right.constant.IsInteger()) {
    ProblemFault(sheet, problem, "not a linear equation A x + B = C");
  }
  const ExactRational a = equation->left.x, b = equation->left.constant, c = equation->right.constant;
  const ExactRational difference = c - b;
  constexpr NumberStyle kStyle = NumberStyle::kFractions;

  if (b.Sign() != 0) {
    std::string& line = working.Line();
    line += b.Sign() > 0 ? "Subtract " : "Add ";
    AppendExactRational(line, b.Magnitude(), kStyle);
    line += b.Sign() > 0 ? " from both sides: " : " to both sides: ";
    AppendTerm(line, a, "x", true, kStyle);
    line += " = ";
    AppendExactRational(line, difference, kStyle);
  }
  const ExactRational root = difference / a;
  working.SetAnswer({{root, {}}});
  std::string* line = nullptr;
  if (!(a == ExactRational(1)) || b.Sign() == 0) {
    line = &working.Line();
    if (!(a == ExactRational(1))) {
      *line += "Divide both sides by ";
      AppendExactRational(*line, a, kStyle);
      *line += ": ";
    }
    AppendQuotient(*line, 'x', difference, a, kStyle);
  }

  // The key's answer, exact or the rounded decimal the key prints for the quotient; the
  // working gives its own decimal, the exact value correctly rounded.
  if (problem.answers.front() != LinearKeyAnswer(problem.kind, root)) {
    KeyDisagrees(sheet, problem, "x = " + ExactRationalText(root));
  }
  const std::string_view key = AnswerValue(problem.answers.front());
  const std::optional<ExactRational> key_value = ParseExactRational(key);
  auto answer_line = [&]() -> std::string& {
    if (line == nullptr) line = &working.Line(), *line += "x = " + ExactRationalText(root);
    return *line;
  };
  const std::string decimal = ExactRationalText(root, NumberStyle::kDecimals);
  if (key_value && *key_value == root) {
    // The key's decimal, given again by the working's own rule.
    if (key != ExactRationalText(root) && decimal != ExactRationalText(root)) answer_line() += " = " + decimal;
  } else {
    // A key in exponent form may stand for an exact decimal: 5E-03 for 1/200.
    if (!WrittenAsFraction(root, NumberStyle::kDecimals) && SignificantDigits(decimal) <= SignificantDigits(key)) {
      answer_line() += " = " + decimal;
      return AppendCheck(working, *equation, root);
    }
    std::string& answer = answer_line();
    answer += ' ';
    answer += kAbout;
    answer += ' ';
    AppendRoundedDecimal(answer, root, SignificantDigits(key));
  }

  AppendCheck(working, *equation, root);
}

}  // namespace quorvane
