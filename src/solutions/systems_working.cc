#include "solutions/worked_problems.h"

namespace quorvane {

void WorkSystemsProblem(const PrintedProblem& problem, SolutionMethod, NumberStyle, const std::string& sheet,
                        Working&) {
  ProblemFault(sheet, problem, "systems of equations are not worked yet");
}

}  // namespace quorvane
