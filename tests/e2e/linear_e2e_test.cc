/*
 * Plays the linear worksheet menus of the real program in tmux and checks the outcome: files in
 * printouts, a file named by LPT1, the count shown on screen, or a failure message with its exit
 * status. The fixture's helpers follow one another: ReachMenu leaves the title, AskForWorksheet
 * goes from the menu to the printer prompt, and PrintAndReturn ends at the menu again, so the last
 * two can be repeated in one session. Job files are read only after the program has ended.
 */
#include <gtest/gtest.h>

#include "job_files.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "linear_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

using testing_support::CheckLinearJob;
using testing_support::LinearJobSummary;

const std::string kProgram = QUORVANE_BINARY;


class LinearEndToEnd : public testing::Test {
 protected:

  // The program puts printouts in its working directory, so it has to be started from the
  // temporary folder.
  std::string InFolder(const std::string& command) { return "cd '" + folder_.string() + "' && " + command; }

  static bool ReachMenu(TmuxSession& session) {
    if (!session.WaitForText("Press RETURN to Continue")) return false;
    session.SendKeys({"Enter"});
    return session.WaitForText("Press ESC to EXIT");
  }

  // From the main menu to the printer prompt.
  static bool AskForWorksheet(TmuxSession& session, int kind, int level, const std::string& count) {
    session.SendKeys({"1"});
    if (!session.WaitForText("Roots are:")) return false;
    session.SendKeys({std::to_string(kind)});
    if (!session.WaitForText("Level of difficulty")) return false;
    session.SendKeys({std::to_string(level)});
    if (!session.WaitForText("How many problems?")) return false;
    // Unlike the menu choices above, which act on one key, the count is typed as text and ended
    // with Enter.
    session.SendText(count);
    session.SendKeys({"Enter"});
    return session.WaitForText("Press SPACE BAR to print");
  }

  // Prints, ends both pauses with one key and waits for the menu.
  static bool PrintAndReturn(TmuxSession& session) {
    session.SendKeys({"Space"});
    if (!session.WaitForText("Printing out")) return false;
    session.SendKeys({"x"});
    return session.WaitForText("Press ESC to EXIT");
  }

  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

// The level is always the kind plus one, so kinds 1 to 4 are asked for at levels 2 to 5. The check
// on each job can then tie its level to its kind without knowing which worksheet it came from, as
// the folder is listed in no fixed order.
TEST_F(LinearEndToEnd, OneRunPrintsAWorksheetOfEveryKindIntoItsOwnFile) {
  TmuxSession session(InFolder(kProgram));
  ASSERT_TRUE(ReachMenu(session));
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(AskForWorksheet(session, kind, kind + 1, "20"));
    ASSERT_TRUE(PrintAndReturn(session));
  }
  session.SendKeys({"4"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);

  std::set<int> kinds;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "printouts")) {
    // Whatever is not a PDF counts as a job, so a stray file in the folder would also upset the
    // total of 4.
    if (entry.path().extension() == ".pdf") continue;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".pdf")))
        << "the PDF beside " << entry.path();
    ++files;
    LinearJobSummary summary;
    EXPECT_EQ(CheckLinearJob(ReadFile(entry.path()), &summary), std::vector<std::string>{}) << entry.path();
    EXPECT_EQ(summary.count, 20);
    EXPECT_EQ(summary.level, summary.kind + 1);
    // The sheet number may be padded with blanks, which the file name does not have: " 417" has to
    // match a name that starts with sheet-417.
    std::string number = summary.sheet_number;
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    EXPECT_EQ(entry.path().filename().string().rfind("sheet-" + number, 0), 0u) << entry.path();
    kinds.insert(summary.kind);
  }
  EXPECT_EQ(files, 4);
  // A set drops duplicates, so with four files this holds only if each kind was printed exactly
  // once.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(LinearEndToEnd, AHundredProblemsGoToTheLpt1FileAndCountUpToPercent100) {
  const std::filesystem::path job = folder_ / "lpt1.prn";
  TmuxSession session(InFolder(kProgram), {"LPT1=" + job.string()});
  ASSERT_TRUE(ReachMenu(session));
  ASSERT_TRUE(AskForWorksheet(session, 3, 5, "100"));
  // A count of 100 is shown with a percent sign in front, while the two-digit 12 in the next test
  // is shown without one.
  EXPECT_NE(session.Screen().find("Generating exercise #  %100"), std::string::npos) << session.Screen();
  ASSERT_TRUE(PrintAndReturn(session));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  LinearJobSummary summary;
  EXPECT_EQ(CheckLinearJob(ReadFile(job), &summary), std::vector<std::string>{});
  EXPECT_EQ(summary.count, 100);
  // With LPT1 set, the printouts folder must not even be created.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "printouts"));
}

// Only the 1 and the 2 may reach the count, giving 12. The raw sequence itself contains the digits
// 99 and 5, which would spoil the number if its bytes were taken as separate keys.
TEST_F(LinearEndToEnd, EscapeSequencesTypedIntoTheCountAreOneKeyThatTypesNothing) {
  TmuxSession session(InFolder(kProgram), {"LPT1=" + (folder_ / "lpt1.prn").string()});
  ASSERT_TRUE(ReachMenu(session));
  session.SendKeys({"1"});
  ASSERT_TRUE(session.WaitForText("Roots are:"));
  session.SendKeys({"2"});
  ASSERT_TRUE(session.WaitForText("Level of difficulty"));
  session.SendKeys({"1"});
  ASSERT_TRUE(session.WaitForText("How many problems?"));
  session.SendText("1");
  session.SendKeys({"Left"});
  session.SendText("\x1B[99;5~");  // a sequence no terminal description knows
  session.SendKeys({"F3"});
  session.SendText("2");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press SPACE BAR to print"));
  EXPECT_NE(session.Screen().find("Generating exercise #  12"), std::string::npos) << session.Screen();
  EXPECT_EQ(session.Screen().find("Redo from start"), std::string::npos);
}

TEST_F(LinearEndToEnd, PrinterFailuresStopTheProgramWithTheirNameAndATerminalThatWorks) {
  struct Case {
    std::string setting;
    std::string failure;
  };
  const std::filesystem::path half = folder_ / "half.prn";
  // Three points of failure: /dev/full opens but refuses the data for lack of space, head leaves
  // after 100 bytes and closes the pipe on the rest, and the missing folder makes the open itself
  // fail.
  const Case cases[] = {
      {"/dev/full", "Out of paper"},
      {"|head -c 100 > '" + half.string() + "'", "Device fault"},
      {(folder_ / "no-such-folder" / "lpt1.prn").string(), "Device unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TmuxSession session("PS1='prompt> ' sh");
    // LPT1 is in double quotes because the command setting contains single quotes of its own.
    session.SendText("LPT1=\"" + c.setting + "\" " + kProgram + "; echo status=$?");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(ReachMenu(session));
    ASSERT_TRUE(AskForWorksheet(session, 1, 1, "100"));
    session.SendKeys({"Space"});
    // A failure may only show once the worksheet's pause is over.
    if (session.WaitUntil([&] { return session.Screen().find("status=") != std::string::npos ||
                                       session.Screen().find("Printing out worksheet") != std::string::npos; },
                          "printing or its failure")) {
      // Ends the pause early if the program is still in it; once the status is on screen the key
      // would only go to the shell.
      if (session.Screen().find("status=") == std::string::npos) session.SendKeys({"x"});
    }
    ASSERT_TRUE(session.WaitForText("status="));
    // The program can end between the look at the screen and the key, leaving an x on the shell's
    // line. Clearing the line keeps it out of the stty command below.
    session.SendKeys({"C-u"});
    const std::string screen = session.Screen();
    EXPECT_NE(screen.find("quorvane: " + c.failure), std::string::npos) << screen;
    EXPECT_NE(screen.find("status=1"), std::string::npos) << screen;
    session.SendText("stty -a | grep -o -- '-*icanon'");
    // The match must follow a newline, so "-icanon", printed while line editing is off, does not
    // count.
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Screen().find("\nicanon") != std::string::npos; },
                                  "icanon back on"));
  }
  const std::string received = ReadFile(half);
  // Exactly what head let through. The first 41 bytes are 39 blanks with CR and LF.
  ASSERT_EQ(received.size(), 100u);
  EXPECT_EQ(received.substr(0, 41), std::string(39, ' ') + "\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
