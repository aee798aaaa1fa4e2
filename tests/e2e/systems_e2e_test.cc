/*
 * Prints four systems worksheets, a linear one and a quadratic one in a single run, then checks
 * the files left in the printouts folder. The fixture owns a temporary folder, and the session's
 * command changes into it before the program starts. RunWorksheet ends back at the menu, which
 * lets the worksheets follow one another. The files are read after the program has exited, and the
 * heading in each decides which checker gets it.
 */
#include <gtest/gtest.h>

#include "job_files.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "linear_job_checker.h"
#include "quadratic_job_checker.h"
#include "systems_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

const std::string kProgram = QUORVANE_BINARY;


class SystemsEndToEnd : public testing::Test {
 protected:
  testing_support::TemporaryFolder temporary_;
  // Members are initialised in the order they are declared, so this must stay below temporary_.
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(SystemsEndToEnd, EveryKindAndBothDecimalPlacesInOneRunWithTheOtherWorksheets) {
  TmuxSession session("cd '" + folder_.string() + "' && " + kProgram);
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));

  struct Systems {
    std::vector<std::string> keys;
    int kind, places;
  };
  // The keys answer the prompts in turn: {"3", "3", "2"} is kind 3, level 3 and two decimal
  // places.
  const Systems runs[] = {{{"1", "2"}, 1, 0}, {{"2", "3"}, 2, 0}, {{"3", "1", "1"}, 3, 1}, {{"3", "3", "2"}, 3, 2}};
  for (const Systems& run : runs) {
    ASSERT_TRUE(RunWorksheet(session, "3", run.keys, "14")) << "systems kind " << run.kind;
  }
  ASSERT_TRUE(RunWorksheet(session, "1", {"3", "4"}, "16"));
  ASSERT_TRUE(RunWorksheet(session, "2", {"4", "2"}, "12"));
  session.SendKeys({"4"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);

  // Jobs in the order printed: the sheet files are named by number, so read them all.
  int systems_jobs = 0, linear_jobs = 0, quadratic_jobs = 0;
  std::vector<int> places_seen;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "printouts")) {
    // Whatever is not a PDF counts as a job and needs a PDF of the same name beside it.
    if (entry.path().extension() == ".pdf") continue;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".pdf")))
        << "the PDF beside " << entry.path();
    const std::string job = ReadFile(entry.path());
    if (job.find("SYSTEMS OF EQUATIONS") != std::string::npos) {
      testing_support::SystemsJobSummary summary;
      EXPECT_EQ(testing_support::CheckSystemsJob(job, &summary), std::vector<std::string>{}) << entry.path();
      EXPECT_EQ(summary.count, 14);
      if (summary.kind == 3) places_seen.push_back(summary.most_decimals);
      ++systems_jobs;
    } else if (job.find("LINEAR EQUATIONS") != std::string::npos) {
      EXPECT_EQ(testing_support::CheckLinearJob(job), std::vector<std::string>{}) << entry.path();
      ++linear_jobs;
    } else {
      EXPECT_EQ(testing_support::CheckQuadraticJob(job), std::vector<std::string>{}) << entry.path();
      ++quadratic_jobs;
    }
  }
  EXPECT_EQ(systems_jobs, 4);
  EXPECT_EQ(linear_jobs, 1);
  EXPECT_EQ(quadratic_jobs, 1);
  // A directory is listed in no set order: if the two-place job came first the list is {2, 1},
  // which only matches once sorted.
  std::sort(places_seen.begin(), places_seen.end());
  EXPECT_EQ(places_seen, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace quorvane::e2e
