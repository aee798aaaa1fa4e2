#pragma once

#include <string>
#include <string_view>

#include "solutions/key_answers.h"
#include "solutions/solutions.h"
#include "solutions/worksheet_job.h"
#include "solutions/working.h"

namespace quorvane {

// Each worksheet's working of one problem: its steps, the problem's own lines not among
// them, the last step giving the answer as the key prints it. Throws SolutionsError,
// naming `sheet` and the problem, where the problem is not one of its worksheet's or its
// key's answer is not the working's.
void WorkLinearProblem(const PrintedProblem& problem, const std::string& sheet, Working& working);
void WorkQuadraticProblem(const PrintedProblem& problem, SolutionMethod method, const std::string& sheet,
                          Working& working);
void WorkSystemsProblem(const PrintedProblem& problem, SolutionMethod method, NumberStyle style,
                        const std::string& sheet, Working& working);

// "sheet 537, problem 12: ..." for what the working found wrong with a problem.
[[noreturn]] void ProblemFault(const std::string& sheet, const PrintedProblem& problem, const std::string& fault);
// The fault of a key whose answer is not the working's.
[[noreturn]] void KeyDisagrees(const std::string& sheet, const PrintedProblem& problem, std::string_view working);

// A quotient, then in lowest terms where that differs: "12/3 = 4", "-20/(-10) = 2",
// "17/7", "35.25/15 = 2.35", "(1043/5) \xF6 (894/5) = 7/6"; only the quotient where the
// divisor is 1.
void AppendQuotientSteps(std::string& out, ExactRational numerator, ExactRational denominator, NumberStyle style);
// "x = " and the quotient's steps.
void AppendQuotient(std::string& out, char variable, ExactRational numerator, ExactRational denominator,
                    NumberStyle style);

}  // namespace quorvane
