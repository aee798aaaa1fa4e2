#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "output/worksheet_descriptor.h"
#include "solutions/exact_number.h"

namespace quorvane {

// What counts as the right answer, said to the student in one paragraph.
extern const char kAnswerRules[];

// The exact answer of one problem and how its worksheet writes numbers.
struct ExpectedAnswer {
  WorksheetName worksheet = WorksheetName::kLinear;
  NumberStyle style = NumberStyle::kFractions;
  // A linear equation's x, a quadratic's two roots (a double root twice), a system's x, y.
  std::vector<ExactComplex> values;
  // The same as the key prints them, where it prints a rounded decimal; the key's own
  // decimal counts as that value rounded.
  std::vector<ExactComplex> printed;
};

enum class VerdictKind { kRight, kWrong, kIncomplete, kUnreadable };
struct Verdict {
  VerdictKind kind;
  std::string text;  // begins with "Right", "Wrong", "Incomplete" or "Unreadable"
};

// The verdict on a typed answer (UTF-8) by the rules of kAnswerRules, with exact
// arithmetic. Input it cannot read is never called wrong.
Verdict JudgeAnswer(std::string_view typed, const ExpectedAnswer& expected);

// The answer as the key gives it: "5/2", "3 and -2", "-22 ± 12i", "x = 1/2, y = 3".
std::string KeyAnswerText(const ExpectedAnswer& expected);

}  // namespace quorvane
