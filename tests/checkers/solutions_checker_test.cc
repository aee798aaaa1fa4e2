/*
 * Holds CheckWorkedSolutions to its word by spoiling text it has just passed. A golden job is
 * worked by WorkedSolutionsJob, one passage of the result is replaced, and the checker's first
 * fault is compared with the one the edit should cause. The first test does this from a table, the
 * second swaps a system's two check lines for a single one in several forms, and the third leaves
 * the solutions alone and spoils the key in the job.
 */
#include "solutions_checker.h"

#include <gtest/gtest.h>

#include "job_files.h"
#include "solutions/solutions.h"

namespace quorvane::testing_support {
namespace {

// The checker passes sound solutions and finds each kind of fault put into them.
TEST(SolutionsChecker, PassesSoundWorkingAndFindsEachFault) {
  // One edit to one job. `job` is the golden file's name without its extension, `from` must be a
  // passage the chosen method really prints, and an empty `to` takes the passage out.
  struct Case {
    const char* job;
    SolutionMethod method;
    const char* from;
    const char* to;
    // The start of the expected message, so a case need not repeat the details that follow, as in
    // "problem 1 ends on".
    const char* fault;
  };
  // Decimals are held to their last digit and their length: 17/7 is 2.4285714..., so 2.428572 is
  // wrong, and 2.42857, though rightly rounded, is refused too. 21/5 is exactly 4.2, so it must
  // follow "=" and not \xF7. Literals are split after an escape such as "\xFA" when a digit
  // follows, since a hex escape would otherwise take in the digits of 121 as well.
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
      {"linear-kind3-level3-18", SolutionMethod::kDefault, "x = 54/(-10) = -27/5", "x = 54/(-10)",
       "problem 8 gives its answer 54/(-10) not in lowest terms"},
      {"quadratic-kind2-level2-12", SolutionMethod::kSquare, "(17/2)\xFD = 289/4 to", "(17/2)\xFD = 289/5 to",
       "problem 1 has a false step"},
      {"quadratic-kind4-level4-24", SolutionMethod::kFormula, "(-44 \xF1 24i)/2", "(-44 \xF1 24)/2",
       "problem 1 has a false step"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "-42 and -95", "-42 and -96", "problem 1 has a false step"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "sum is b = -137", "sum is a = -137",
       "problem 1 has a false step"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "product is 5\xFA" "121 = 605", "product is 5\xFA" "122 = 605",
       "problem 4 has a false step"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "x = 19/2 or x = 21/5", "x = 21/5 or x = 19/2",
       "problem 1 gives its roots out of the key's order"},
      {"quadratic-kind3-level3-14", SolutionMethod::kFormula, "a = 10, b = -137, c = 399", "a = 10, b = 137, c = 399",
       "problem 1 misnames a coefficient"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault, "2420 - 2090 - 330 = 0", "2420 - 2090 - 331 = 0",
       "problem 2 has a false check"},
      {"quadratic-kind3-level3-14", SolutionMethod::kDefault,
       "\r\n        Check x = -3: 5\xFA(-3)\xFD - 95\xFA(-3) - 330 = 45 + 285 - 330 = 0", "",
       "problem 2 does not check each solution in each equation"},
      {"quadratic-kind4-level4-24", SolutionMethod::kDefault, " (its conjugate -22 - 12i checks alike)", "",
       "problem 1 does not check each solution in each equation"},
      {"linear-kind1-level1-2", SolutionMethod::kDefault, "Check x = 4: 4 + 2 = 6", "Check x = 4: 4 + 3 - 1 = 6",
       "problem 2 has a check that is not its equation"},
      {"linear-kind1-level1-2", SolutionMethod::kDefault, "Check x = 4: 4 + 2 = 6", "Check x = 5: 5 + 2 = 7",
       "problem 2 has a check whose sides differ"},
      {"linear-kind1-level1-2", SolutionMethod::kDefault, "Check x = 4: 4 + 2 = 6", "Check x = 4: 4\xFA" "1 + 2 = 6",
       "problem 2 has a check that is not its equation"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "= -1950", "= -1951", "problem 1 has a false step"},
      {"systems-kind2-level2-12", SolutionMethod::kSubstitution, "x = 63y - 13", "x = 63y + 13",
       "problem 1 has a false step"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "Check in the first equation: 11\xFA" "13",
       "Check in the first equation: 143", "problem 1 has a check that is not its equation"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer, "-182 - 72 = -254", "-182 - 72 = -253",
       "problem 1 has a false check"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer,
       "\r\n        Check in the second equation: -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254", "",
       "problem 1 does not check each solution in each equation"},
      {"systems-kind1-level3-26", SolutionMethod::kCramer,
       "\r\n        Check in the first equation: 11\xFA" "13 - 6\xFA" "12 = 143 - 72 = 71"
       "\r\n        Check in the second equation: -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254",
       "", "problem 1 does not check each solution in each equation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job) + ": " + c.to);
    const std::string job = GoldenJob(std::string(c.job) + ".prn");
    const std::string solutions = WorkedSolutionsJob(job, c.method);
    // The untouched solutions must pass first, so that a fault found below can be put down to the
    // edit.
    EXPECT_EQ(CheckWorkedSolutions(solutions, job), std::vector<std::string>{});
    const std::vector<std::string> faults = CheckWorkedSolutions(Replaced(solutions, c.from, c.to), job);
    // front() of an empty vector is undefined, so a missed fault ends the test here, and the cases
    // after it do not run.
    ASSERT_FALSE(faults.empty());
    // Only the first fault counts, as one wrong number may upset later lines too; substr cuts it
    // to the expected length, and a shorter message simply compares unequal.
    EXPECT_EQ(faults.front().substr(0, std::string(c.fault).size()), c.fault) << faults.front();
  }
}

// A system's Check line, in place of the working's own, may put the solution into each
// equation, one chain each, its words on a line of their own as a long step prints them.
TEST(SolutionsChecker, HoldsASystemsChecksToBothEquations) {
  const std::string job = GoldenJob("systems-kind1-level3-26.prn");
  const std::string solutions = WorkedSolutionsJob(job, SolutionMethod::kCramer);
  // These two strings must match the working byte for byte, indent and line ends included, for
  // they are the passage that is replaced.
  const std::string answer = "        x = 13, y = 12\r\n";
  const std::string checks = "        Check in the first equation: 11\xFA" "13 - 6\xFA" "12 = 143 - 72 = 71\r\n"
                             "        Check in the second equation: -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254\r\n";
  // Keeps the answer line and puts one Check line where the two stood. `check` starts in the
  // middle of that line, with the value given to y, then carries the colon and the chains.
  auto checked = [&](const std::string& check) {
    return Replaced(solutions, answer + checks, answer + "        Check x = 13, y = " + check + "\r\n");
  };
  struct Case {
    const char* check;
    const char* fault;  // nothing for a sound check
  };
  // The equations are 11x - 6y = 71 and -14x - 6y = -254. With y = 11 the arithmetic is true, 143
  // - 66 = 77, but 77 is not 71, so the sides differ; 143 - 72 = 70 is itself false, which is a
  // different fault.
  const Case cases[] = {
      {"12:\r\n        11\xFA" "13 - 6\xFA" "12 = 143 - 72 = 71, -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254", nullptr},
      {"12:\r\n        11\xFA" "13 - 6\xFA" "12 = 143 - 72 = 71",
       "problem 1 does not check each solution in each equation"},
      {"11:\r\n        11\xFA" "13 - 6\xFA" "11 = 143 - 66 = 77, -14\xFA" "13 - 6\xFA" "11 = -182 - 66 = -248",
       "problem 1 has a check whose sides differ"},
      {"12:\r\n        11\xFA" "13 - 6\xFA" "12 = 143 - 72 = 70, -14\xFA" "13 - 6\xFA" "12 = -182 - 72 = -254",
       "problem 1 has a false check"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    const std::vector<std::string> faults = CheckWorkedSolutions(checked(c.check), job);
    if (c.fault == nullptr) {
      EXPECT_EQ(faults, std::vector<std::string>{});
    } else {
      ASSERT_FALSE(faults.empty());
      EXPECT_EQ(faults.front().substr(0, std::string(c.fault).size()), c.fault) << faults.front();
    }
  }
}

TEST(SolutionsChecker, HoldsTheKeyToTheProblem) {
  const std::string job = GoldenJob("systems-kind2-level2-12.prn");
  // The solutions are worked from the sound job before its key is changed, so they remain right
  // for the printed equations and the key alone is wrong.
  const std::string solutions = WorkedSolutionsJob(job, SolutionMethod::kDefault);
  const std::vector<std::string> faults = CheckWorkedSolutions(solutions, Replaced(job, "y = 1/7", "y = 2/7"));
  ASSERT_FALSE(faults.empty());
  // The key's fault must come first, ahead of whatever the working shows against the changed key.
  EXPECT_EQ(faults.front(), "problem 1 has a key answer that does not solve it");
}

}  // namespace
}  // namespace quorvane::testing_support
