#include "solutions_checker.h"

#include <gtest/gtest.h>

#include "job_files.h"
#include "solutions/solutions.h"

namespace quorvane::testing_support {
namespace {

// The checker passes sound solutions and finds each kind of fault put into them.
TEST(SolutionsChecker, PassesSoundWorkingAndFindsEachFault) {
  struct Case {
    const char* job;
    SolutionMethod method;
    const char* from;
    const char* to;
    const char* fault;
  };
  const Case cases[] = {
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "7x = 17", "7x = 18", "problem 1 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "17/7 \xF7 2.428571", "17/7 \xF7 2.428572",
       "problem 1 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "17/7 \xF7 2.428571", "17/7 \xF7 2.42857",
       "problem 1 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "= -1/3 \xF7 -0.3333333", "= -1/3 \xF7 -0.3333334",
       "problem 24 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "x = 17/7 \xF7 2.428571", "x = 17/7", "problem 1 ends on"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "x = 21/5 = 4.2", "x = 21/5 = 4.3",
       "problem 3 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "x = -40/12 = -10/3 \xF7", "x = -40/12 \xF7",
       "problem 17 gives its answer -40/12 not in lowest terms"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "21/5 = 4.2", "21/5 \xF7 4.2", "problem 3 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "x = 17/7", "x = 17//7", "problem 1 has a false step"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "7x - 10 = 7", "7x - 10 = 8", "problem 1 shows its problem"},
      {"linear-kind4-level2-100", SolutionMethod::kDefault, "DECIMAL ROOTS - SOLUTIONS   ", "DECIMAL ROOTS             ",
       "page 2 has no heading"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "2x - 19 = 0 or 5x - 21 = 0", "2x - 19 = 0",
       "problem 1 has a step that loses a root"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "x = 22 or x = -3", "x = 22 or x = -6/2",
       "problem 2 gives its answer -6/2 not in lowest terms"},
      {"quadratic-kind4-level4-24", SolutionMethod::kFormula, "(-44 \xF1 24i)/2", "(-44 \xF1 24)/2",
       "problem 1 has a false step"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "= -1950", "= -1951", "problem 1 has a false step"},
      {"systems-kind2-level2-12", SolutionMethod::kSubstitution, "x = 63y - 13", "x = 63y + 13",
       "problem 1 has a false step"},
      // Its products alone on one line, their working out on the next: the name keeps its value.
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "Dx = 71\xFA(-6) - (-6)\xFA(-254) = -426",
       "Dx = 71\xFA(-6) - (-6)\xFA(-253)\r\n        Dx = -426", "problem 1 has a false step"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "Check: 11\xFA" "13 - 6\xFA" "12 = 143",
       "Check: 143 - 6\xFA" "12 = 143", "problem 1 has a check that does not put its solution into its first equation"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "Check: -14\xFA" "13 - 6\xFA" "12",
       "Check: -14\xFA" "13 - 6\xFA" "13", "problem 1 has a false step"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "143 - 72 = 71\r\n", "143 - 72\r\n",
       "problem 1 has a check that does not end on the right side of its first equation"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "\r\n        Check: -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254",
       "", "problem 1 has not one check in each of its equations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job) + ": " + c.to);
    const std::string job = GoldenJob(std::string(c.job) + ".prn");
    const std::string solutions = WorkedSolutionsJob(job, c.method);
    EXPECT_EQ(CheckWorkedSolutions(solutions, job), std::vector<std::string>{});
    const std::vector<std::string> faults = CheckWorkedSolutions(Replaced(solutions, c.from, c.to), job);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front().substr(0, std::string(c.fault).size()), c.fault) << faults.front();
  }
}

TEST(SolutionsChecker, HoldsTheKeyToTheProblem) {
  const std::string job = GoldenJob("systems-kind2-level2-12.prn");
  const std::string solutions = WorkedSolutionsJob(job, SolutionMethod::kDefault);
  const std::vector<std::string> faults = CheckWorkedSolutions(solutions, Replaced(job, "y = 1/7", "y = 2/7"));
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front(), "problem 1 has a key answer that does not solve it");
}

}  // namespace
}  // namespace quorvane::testing_support
