#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "job_files.h"
#include "linear_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

const std::string kProgram = QUORVANE_BINARY;

class FaultsEndToEnd : public testing::Test {
 protected:

  static bool ToPrinterPrompt(TmuxSession& session, const std::string& count) {
    if (!session.WaitForText("Press RETURN to Continue")) return false;
    session.SendKeys({"Enter"});
    if (!session.WaitForText("Press ESC to EXIT")) return false;
    session.SendKeys({"1"});
    if (!session.WaitForText("Roots are:")) return false;
    session.SendKeys({"2"});
    if (!session.WaitForText("Level of difficulty")) return false;
    session.SendKeys({"3"});
    if (!session.WaitForText("How many problems?")) return false;
    session.SendText(count);
    session.SendKeys({"Enter"});
    return session.WaitForText("Press SPACE BAR to print");
  }

  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(FaultsEndToEnd, ASignalWhilePrintingRestoresTheTerminalAndKeepsEveryLineSent) {
  for (int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const std::filesystem::path run = folder_ / std::to_string(signal_number);
    std::filesystem::create_directory(run);
    TmuxSession session("PS1='prompt> ' sh");
    session.SendText("cd '" + run.string() + "' && sh -c 'sh -c \"echo \\$\\$ > pid; exec " + kProgram +
                     "\"; echo status=$?'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(ToPrinterPrompt(session, "20"));
    session.SendKeys({"Space"});
    // The worksheet has gone to the printer; the pause after it lasts 6 seconds.
    ASSERT_TRUE(session.WaitForText("Printing out worksheet..."));
    std::ifstream pid_file(run / "pid");
    int pid = 0;
    ASSERT_TRUE(pid_file >> pid);
    kill(pid, signal_number);
    ASSERT_TRUE(session.WaitForText("status="));
    EXPECT_EQ(session.Screen().find("status=0"), std::string::npos) << session.Screen();

    std::vector<std::filesystem::path> jobs;
    for (const auto& entry : std::filesystem::directory_iterator(run / "printouts")) jobs.push_back(entry.path());
    ASSERT_EQ(jobs.size(), 1u) << "the raw job only: it never ended, so it has no PDF";
    const std::string job = ReadFile(jobs[0]);
    EXPECT_EQ(job.rfind(std::string(39, ' ') + "\r\n", 0), 0u);
    EXPECT_NE(job.find(" 20.   "), std::string::npos) << "the worksheet's last problem";
    EXPECT_EQ(job.substr(job.size() - 3), "\f\r\n") << "the worksheet's closing form feed";
    EXPECT_EQ(job.find("ANSWER KEY"), std::string::npos);

    session.SendText("stty -a | grep -o -- '-*icanon'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Screen().find("\nicanon") != std::string::npos; },
                                  "icanon back on"));
  }
}

TEST_F(FaultsEndToEnd, AWindowShrunkAndGrownBackIsRedrawnExactlyAndTheWorksheetCompletes) {
  TmuxSession session("cd '" + folder_.string() + "' && " + kProgram, {"LPT1=" + (folder_ / "job.prn").string()});
  ASSERT_TRUE(ToPrinterPrompt(session, "24"));
  const std::string before = session.Screen();
  session.Resize(60, 15);
  ASSERT_TRUE(session.WaitForText("at least 80 columns"));
  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Screen() == before; }, "the screen as it was"));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("Printing out"));
  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  testing_support::LinearJobSummary summary;
  EXPECT_EQ(testing_support::CheckLinearJob(ReadFile(folder_ / "job.prn"), &summary), std::vector<std::string>{});
  EXPECT_EQ(summary.count, 24);
}

}  // namespace
}  // namespace quorvane::e2e
