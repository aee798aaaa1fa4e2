#include "numbers/number_text.h"
#include "solutions/worked_problems.h"

namespace quorvane {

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

  // The key's answer, exact or the rounded decimal the key prints for the quotient.
  const std::string_view key = AnswerValue(problem.answers.front());
  const std::optional<ExactRational> key_value = ParseExactRational(key);
  if (key_value && *key_value == root) {
    if (key != ExactRationalText(root)) {
      if (line == nullptr) line = &working.Line(), *line += "x = " + ExactRationalText(root);
      *line += " = ";
      *line += key;
    }
    return;
  }
  const std::string rounded = NumberText(static_cast<float>(difference.numerator()) / static_cast<float>(a.numerator()));
  if (key != rounded) KeyDisagrees(sheet, problem, "x = " + ExactRationalText(root));
  if (line == nullptr) line = &working.Line(), *line += "x = " + ExactRationalText(root);
  *line += " ";
  *line += kAbout;
  *line += " ";
  *line += key;
}

}  // namespace quorvane
