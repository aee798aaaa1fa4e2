/*
 * Spoils two golden linear jobs in one place at a time and expects the checker to report something
 * for each. Both jobs are first asserted to be free of faults, so whatever is reported later comes
 * from the replacement.
 */
#include "linear_job_checker.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <fstream>
#include <sstream>

namespace quorvane::testing_support {
namespace {



// The checker must find what a teacher would: each of these jobs has one fault.
TEST(CheckLinearJob, FindsTheFaultInEachSpoiledJob) {
  const std::string whole = GoldenJob("linear-kind1-level1-2.prn");
  const std::string fractional = GoldenJob("linear-kind3-level3-18.prn");
  ASSERT_EQ(CheckLinearJob(whole), std::vector<std::string>{});
  ASSERT_EQ(CheckLinearJob(fractional), std::vector<std::string>{});

  struct Case {
    const char* fault;
    std::string job;
  };
  // The case with coefficient 0 also changes C from 3 to 8. The root stays 2, since 4x = 8, so the
  // answer still fits and the range check has to catch the zero.
  const Case cases[] = {
      {"a wrong answer", Replaced(whole, "x =  4 ", "x =  5 ")},
      {"a coefficient outside level 1", Replaced(whole, "4x - 5 = 3", "40x - 5 = 35")},
      {"a coefficient of 0", Replaced(whole, "4x - 5 = 3", "4x - 0 = 8")},
      {"a problem out of its column", Replaced(whole, " 1.     4x", " 1.      4x")},
      {"the worksheet's form feed lost", Replaced(whole, "\r\n\f\r\n\r\n", "\r\n\r\n")},
      {"the closing command lost", Replaced(whole, "\x1B(10U\r\n", "")},
      {"another sheet number on the key", Replaced(whole, "SHEET #  824\r\n", "SHEET #  825\r\n")},
      {"a grade line for another count", Replaced(whole, "A = 2 ", "A = 3 ")},
      {"a fraction not in lowest terms", Replaced(fractional, "x =  14/11", "x =  28/22")},
      {"a continuation heading with another number", Replaced(fractional, "SHEET #  824\r\n\r\nDATE", "SHEET #  8  \r\n\r\nDATE")},
      {"a bare line feed", Replaced(whole, "x + 2 = 6\r\n", "x + 2 = 6\n\r\n")},
  };
  // Any fault satisfies the test, whichever it is. The label names the case that went unnoticed.
  for (const Case& c : cases) EXPECT_NE(CheckLinearJob(c.job), std::vector<std::string>{}) << c.fault;
}

}  // namespace
}  // namespace quorvane::testing_support
