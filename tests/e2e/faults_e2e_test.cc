/*
 * Runs the real program in tmux and disturbs it around the printing of a worksheet. One test sends
 * SIGTERM or SIGHUP during the pause after the worksheet, for jobs kept as files and for a printer
 * command, then reads the shell's screen, the bytes on disk and the terminal mode. The other
 * shrinks and restores the window at the printer prompt, then lets the job finish. Both get to
 * that prompt by the same walk through the menus and work inside the fixture's temporary folder.
 */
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

  // Each key is sent only after the screen that takes it has appeared, and the first screen that
  // fails to come gives false. On true the program waits at the printer prompt with nothing
  // printed yet. The menus act on a single key, while the count is a line that needs Enter.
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

  // Declared before folder_, whose initializer reads the path from it; members are initialized in
  // this order.
  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

// Killed in the pause after the worksheet: the terminal is given back, the lines written
// stay, a printer command is ended first so that it never takes the half job for a whole
// one, and the summary names the job as not finished.
TEST_F(FaultsEndToEnd, ASignalWhilePrintingRestoresTheTerminalAndKeepsEveryLineSent) {
  struct Case {
    int signal_number;
    std::string lpt1;  // "" for the printouts files
  };
  // The leading bar makes LPT1 a command. Its shell notes its own pid, and touches "whole" only if
  // cat reaches the end of its input and succeeds, so that file shows whether the command saw a
  // normal end of job.
  const std::string command = "|echo $$ >command.pid; cat >job.prn && touch whole";
  const Case cases[] = {{SIGTERM, ""}, {SIGHUP, ""}, {SIGTERM, command}, {SIGHUP, command}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal_number) + " " + c.lpt1);
    // The pointer difference gives the case's index, 0 to 3, which needs c to be a reference into
    // the array. A folder for each case keeps an earlier pid, job.prn or "whole" from being read
    // as this one's.
    const std::filesystem::path run = folder_ / std::to_string(&c - cases);
    std::filesystem::create_directory(run);
    TmuxSession session("PS1='prompt> ' sh", {"LPT1=" + c.lpt1});
    // The escaped dollars pass through the middle shell, so the innermost one writes its own pid,
    // and exec then hands that pid to the program. The middle shell survives to echo the exit
    // status.
    session.SendText("cd '" + run.string() + "' && sh -c 'sh -c \"echo \\$\\$ > pid; exec " + kProgram +
                     "\"; echo status=$?'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(ToPrinterPrompt(session, "20"));
    session.SendKeys({"Space"});
    // The worksheet has gone to the printer; the pause after it lasts 6 seconds.
    ASSERT_TRUE(session.WaitForText("Printing out worksheet..."));
    // Without this wait the signal could come before the command has written its pid or any of the
    // job.
    if (!c.lpt1.empty()) {
      ASSERT_TRUE(session.WaitUntil([&] { return std::filesystem::exists(run / "job.prn") &&
                                                 std::filesystem::file_size(run / "job.prn") > 0; },
                                    "the command at work"));
    }
    std::ifstream pid_file(run / "pid");
    int pid = 0;
    ASSERT_TRUE(pid_file >> pid);
    kill(pid, c.signal_number);
    ASSERT_TRUE(session.WaitForText("status="));
    const std::string screen = session.Screen();
    EXPECT_EQ(screen.find("status=0"), std::string::npos) << screen;

    std::filesystem::path job_file = run / "job.prn";
    if (c.lpt1.empty()) {
      std::vector<std::filesystem::path> jobs;
      for (const auto& entry : std::filesystem::directory_iterator(run / "printouts")) jobs.push_back(entry.path());
      ASSERT_EQ(jobs.size(), 1u) << "the raw job only: it never ended, so it has no PDF";
      job_file = jobs[0];
      // Drops the six characters of "sheet-": the stem sheet-417 leaves 417.
      const std::string sheet = job_file.stem().string().substr(6);
      EXPECT_NE(screen.find("\nsheet " + sheet + ": printouts/sheet-" + sheet + ".prn (not finished)\n"),
                std::string::npos)
          << screen;
    } else {
      std::ifstream command_pid_file(run / "command.pid");
      int command_pid = 0;
      ASSERT_TRUE(command_pid_file >> command_pid);
      // Signal 0 is not delivered and only tests whether the process exists. While the command
      // still ran it could yet touch "whole", so its absence proves something only after this.
      ASSERT_TRUE(session.WaitUntil([&] { return kill(command_pid, 0) != 0; }, "the printer command ended"));
      EXPECT_FALSE(std::filesystem::exists(run / "whole")) << "the command took the half job as whole";
      EXPECT_NE(screen.find(": " + c.lpt1 + " (not finished)\n"), std::string::npos) << screen;
    }
    const std::string job = ReadFile(job_file);
    EXPECT_EQ(job.find("ANSWER KEY"), std::string::npos);
    // What the command had not yet read from its pipe goes with it.
    if (c.lpt1.empty()) {
      // rfind from position 0 can match only at the start, so this tests how the job begins.
      EXPECT_EQ(job.rfind(std::string(39, ' ') + "\r\n", 0), 0u);
      EXPECT_NE(job.find(" 20.   "), std::string::npos) << "the worksheet's last problem";
      EXPECT_EQ(job.substr(job.size() - 3), "\f\r\n") << "the worksheet's closing form feed";
    }

    // grep -o prints "-icanon" while line editing is off and "icanon" when it is on. The newline
    // in the text searched for rules out the first, and the typed command as well.
    session.SendText("stty -a | grep -o -- '-*icanon'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Screen().find("\nicanon") != std::string::npos; },
                                  "icanon back on"));
  }
}

// At the printer prompt the program waits for a key, so the whole screen can be compared before
// and after. The last size must be the one the first copy was taken at.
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
