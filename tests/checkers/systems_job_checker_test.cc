/*
 * Spoils two golden jobs in one place each and expects CheckSystemsJob to object, after making
 * sure that it passes them as they are.
 */
#include "systems_job_checker.h"

#include <gtest/gtest.h>

#include "job_files.h"

#include <fstream>
#include <sstream>

namespace quorvane::testing_support {
namespace {



// Each of these jobs has one fault a teacher would find.
TEST(CheckSystemsJob, FindsTheFaultInEachSpoiledJob) {
  const std::string fractional = GoldenJob("systems-kind2-level2-12.prn");
  const std::string decimal = GoldenJob("systems-kind3-level2-places2-24.prn");
  ASSERT_EQ(CheckSystemsJob(fractional), std::vector<std::string>{});
  ASSERT_EQ(CheckSystemsJob(decimal, nullptr, 2), std::vector<std::string>{});

  struct Case {
    const char* fault;
    std::string job;
    int places;
  };
  // 6/4 equals 3/2, so the equations still hold and only the reduction is at fault. The
  // two-decimals job is not edited at all: it is read with a bound of 1 in place of the 2 it was
  // passed with above.
  const Case cases[] = {
      {"a wrong constant", Replaced(fractional, "-17x - 14y    = 66", "-17x - 14y    = 67"), 0},
      {"a wrong solution", Replaced(fractional, "x = -4", "x = -5"), 0},
      {"a fraction not reduced", Replaced(fractional, "x = 3/2", "x = 6/4"), 0},
      {"two decimals where one was chosen", decimal, 1},
      {"the level missing on the key", Replaced(decimal, "SHEET #  756 - LEVEL: 2\r\n\r\n   ", "SHEET #  756\r\n\r\n   "), 2},
      {"the closing command lost", Replaced(decimal, "\f\r\n\x1B(10U\r\n", "\f\r\n"), 2},
  };
  for (const Case& c : cases) EXPECT_NE(CheckSystemsJob(c.job, nullptr, c.places), std::vector<std::string>{}) << c.fault;
}

}  // namespace
}  // namespace quorvane::testing_support
