#pragma once

#include <string>
#include <vector>

#include "check/answer_judge.h"
#include "check/check_code.h"
#include "class/class_set.h"

namespace quorvane {

// One problem as the check view shows it, in UTF-8: its lines as the worksheet prints
// them, the steps of its worked solution (the default method's; the first is the hint)
// and its exact answer.
struct CheckProblem {
  int number = 0;
  std::vector<std::string> lines;
  std::vector<std::string> working;
  ExpectedAnswer answer;
};

// The version a code stands for, rebuilt, with what the check view shows of it.
struct CheckSheet {
  CheckChoices choices;
  std::string code;
  ClassVersion version;
  std::string title;
  std::vector<CheckProblem> problems;
};

// The one job of `choices`, drawn as the program and a class set draw it.
ClassVersion RebuildVersion(const CheckChoices& choices);

// Throws SolutionsError where the version's solutions cannot be worked.
CheckSheet RebuildCheckSheet(const CheckChoices& choices);

// What the page's check view is given: sheet number, title, rules and each problem, with
// its hint or working only where the policy shows them.
std::string CheckSheetJson(const CheckSheet& sheet);
// {"kind":"right","text":"Right; in lowest terms 5/2"}, the kind right, wrong,
// incomplete or unreadable.
std::string VerdictJson(const Verdict& verdict);

}  // namespace quorvane
