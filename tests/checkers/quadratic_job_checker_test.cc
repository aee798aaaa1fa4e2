/*
 * Makes single changes to two golden quadratic jobs, one with fractional and one with complex
 * roots, and expects a fault for each changed job. The unchanged jobs must give no faults first,
 * or the changes would prove nothing.
 */
#include "quadratic_job_checker.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <fstream>
#include <sstream>

namespace quorvane::testing_support {
namespace {



// Each of these jobs has one fault a teacher would find.
TEST(CheckQuadraticJob, FindsTheFaultInEachSpoiledJob) {
  const std::string fractional = GoldenJob("quadratic-kind3-level3-14.prn");
  const std::string complex = GoldenJob("quadratic-kind4-level4-24.prn");
  ASSERT_EQ(CheckQuadraticJob(fractional), std::vector<std::string>{});
  ASSERT_EQ(CheckQuadraticJob(complex), std::vector<std::string>{});
  // The search starts at the key, so the signs of the worksheet's equations stay as they are.
  // Swapping the two signs found puts the minus root of the first pair on top.
  const std::size_t first_plus = complex.find(" + ", complex.find("ANSWER KEY"));
  const std::size_t first_minus = complex.find(" - ", first_plus);
  std::string minus_first = complex;
  minus_first[first_plus + 1] = '-';
  minus_first[first_minus + 1] = '+';

  struct Case {
    const char* fault;
    std::string job;
  };
  // Cutting 7 bytes removes the five of the opening command and its two-byte line end.
  const Case cases[] = {
      {"a wrong root", Replaced(fractional, "x =  19/2", "x =  19/3")},
      {"a root not in lowest terms", Replaced(fractional, "x =  21/5", "x =  42/10")},
      {"the left column's sign blank lost", Replaced(fractional, "x =  19/2", "x = 19/2")},
      {"the superscript two lost", Replaced(fractional, "10x\xFD - 137x", "10x2 - 137x")},
      {"the PC-8 command lost", fractional.substr(7)},
      {"the Roman-8 command lost", Replaced(fractional, "\x1B(8U\r\n", "")},
      {"the minus root first", minus_first},
      {"a worksheet page break lost", Replaced(complex, "\r\n\f\r\n\r\n\r\n\r\nQUADRATIC", "\r\n\r\n\r\n\r\nQUADRATIC")},
  };
  for (const Case& c : cases) EXPECT_NE(CheckQuadraticJob(c.job), std::vector<std::string>{}) << c.fault;
}

}  // namespace
}  // namespace quorvane::testing_support
