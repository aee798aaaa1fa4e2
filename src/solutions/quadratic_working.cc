#include "solutions/worked_problems.h"

namespace quorvane {

void WorkQuadraticProblem(const PrintedProblem& problem, SolutionMethod, const std::string& sheet, Working&) {
  ProblemFault(sheet, problem, "quadratic equations are not worked yet");
}

}  // namespace quorvane
