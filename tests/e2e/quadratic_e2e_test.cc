/*
 * Takes the program through a quadratic worksheet for each of the four root kinds and checks the
 * print job it leaves behind. LPT1 names the job file, and each step waits for its prompt before
 * the next key goes out, so a failure points at the screen that did not come.
 */
#include <gtest/gtest.h>

#include "job_files.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quadratic_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

using testing_support::CheckQuadraticJob;
using testing_support::QuadraticJobSummary;

const std::string kProgram = QUORVANE_BINARY;


TEST(QuadraticEndToEnd, EveryRootKindPrintsASoundJobThroughLpt1) {
  const testing_support::TemporaryFolder temporary;
  const std::filesystem::path& folder = temporary.path();
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    // A file and a session per kind, so that no round can pass on the output of an earlier one.
    const std::filesystem::path job = folder / ("quadratic-" + std::to_string(kind) + ".prn");
    TmuxSession session(kProgram, {"LPT1=" + job.string()});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    session.SendKeys({"2"});
    ASSERT_TRUE(session.WaitForText("Roots are:"));
    session.SendKeys({std::to_string(kind)});
    ASSERT_TRUE(session.WaitForText("Level of difficulty"));
    session.SendKeys({std::to_string(kind + 1)});
    ASSERT_TRUE(session.WaitForText("12 per page"));
    if (kind != 3) {
      EXPECT_NE(session.Screen().find("x\u00B2"), std::string::npos) << "the superscript two on screen";
    }
    // At the 12 per page of the prompt, 26 problems fill two pages and leave 2 for a third.
    session.SendText("26");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press SPACE BAR to print"));
    session.SendKeys({"Space"});
    ASSERT_TRUE(session.WaitForText("Printing out"));
    session.SendKeys({"x"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    session.SendKeys({"Escape"});
    // The job is read after the program has ended, when it can write no more to it.
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
    QuadraticJobSummary summary;
    // The checker's list of complaints is compared with an empty one, so a failure prints the
    // complaints themselves.
    EXPECT_EQ(CheckQuadraticJob(ReadFile(job), &summary), std::vector<std::string>{});
    EXPECT_EQ(summary.kind, kind);
    EXPECT_EQ(summary.count, 26);
  }
}

}  // namespace
}  // namespace quorvane::e2e
