/*
 * Installs the build with cmake under a temporary prefix, runs the installed copy in tmux and
 * checks both the raw worksheet file and the text of its PDF. The install must succeed first,
 * since the session starts the program from that prefix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "job_files.h"
#include "linear_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

// Installed under a prefix of its own, away from the build, the program prints a
// worksheet and its PDF with the commands installed beside it.
TEST(InstalledEndToEnd, TheInstalledProgramPrintsAWorksheetAndItsPdfUnderAnyPrefix) {
  const testing_support::TemporaryFolder temporary;
  const std::filesystem::path prefix = temporary.path() / "elsewhere";
  const std::filesystem::path work = temporary.path() / "class";
  std::filesystem::create_directory(work);
  // Starts as a failure, so a status that was not filled in cannot pass for success.
  int status = -1;
  std::string errors;
  RunProgram({"cmake", "--install", QUORVANE_BUILD_DIR, "--prefix", prefix.string()}, &status, "", &errors);
  ASSERT_EQ(status, 0) << errors;

  TmuxSession session("cd '" + work.string() + "' && '" + (prefix / "bin/quorvane").string() + "'");
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
  ASSERT_TRUE(RunWorksheet(session, "1", {"1", "1"}, "2"));
  session.SendKeys({"4"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0) << session.Screen();

  std::vector<std::filesystem::path> jobs;
  // The PDFs lie in the same folder, so the raw jobs are picked by extension.
  for (const auto& entry : std::filesystem::directory_iterator(work / "printouts")) {
    if (entry.path().extension() == ".prn") jobs.push_back(entry.path());
  }
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(testing_support::CheckLinearJob(ReadFile(jobs[0])), std::vector<std::string>{});
  const std::filesystem::path pdf = std::filesystem::path(jobs[0]).replace_extension(".pdf");
  // The final "-" sends the text to standard output, which RunProgram returns.
  const std::string text = RunProgram({"pdftotext", "-layout", pdf.string(), "-"}, &status);
  EXPECT_EQ(status, 0) << pdf;
  // Both headings are looked for in one PDF, which must hold the worksheet and its answer key.
  EXPECT_NE(text.find("LINEAR EQUATIONS - WHOLE ROOTS"), std::string::npos) << text;
  EXPECT_NE(text.find("ANSWER KEY - WHOLE ROOTS"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorvane::e2e
