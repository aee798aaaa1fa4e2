/*
 * Checks the program's outer shell in a tmux pane: title, menu, wrong keys, resizing, and the
 * state in which it leaves the terminal. Most tests start a session, get to the menu through
 * ReachMenu and then compare text and colours by screen position. Where the terminal must be
 * inspected after the program has ended, the pane runs sh and the program is started from its
 * prompt. Rows and columns given to the helpers count from 1, while direct indexing of Cells
 * counts from 0.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

constexpr int kAnsiBlack = 0, kAnsiRed = 1, kAnsiBlue = 4, kAnsiGrey = 7, kAnsiYellow = 11;
const std::string kProgram = QUORVANE_BINARY;

// A row beyond the captured lines gives an empty string, so a comparison fails instead of reading
// out of range.
std::string Row(TmuxSession& session, int row) {
  const std::vector<std::string> lines = session.Lines();
  return row <= static_cast<int>(lines.size()) ? lines[row - 1] : "";
}

// The characters of columns first..last of a row, as UTF-8.
std::string Text(TmuxSession& session, int row, int first, int last) {
  const auto cells = session.Cells();
  std::string text;
  for (int column = first; column <= last; ++column) {
    // Stopping early leaves the text short, which the caller's comparison then reports.
    if (row > static_cast<int>(cells.size()) || column > static_cast<int>(cells[row - 1].size())) break;
    const char32_t c = cells[row - 1][column - 1].character;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three-byte form, used by the line-drawing characters: U+250C becomes E2 94 8C.
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Both ends of the column range are included. One capture serves the whole range, so all cells
// come from the same moment. The ASSERTs leave this helper, not the test that called it.
void ExpectColors(TmuxSession& session, int row, int first, int last, int foreground, int background) {
  const auto cells = session.Cells();
  ASSERT_GE(static_cast<int>(cells.size()), row);
  for (int column = first; column <= last; ++column) {
    ASSERT_GE(static_cast<int>(cells[row - 1].size()), column) << "row " << row;
    const PaneCell& cell = cells[row - 1][column - 1];
    EXPECT_EQ(cell.foreground, foreground) << row << "," << column;
    EXPECT_EQ(cell.background, background) << row << "," << column;
  }
}

// Returns a bool so that the caller can ASSERT on it and stop its own test. Enter is held back
// until the title is up.
bool ReachMenu(TmuxSession& session) {
  if (!session.WaitForText("Press RETURN to Continue")) return false;
  session.SendKeys({"Enter"});
  return session.WaitForText("Press ESC to EXIT");
}

TEST(ShellEndToEnd, TitleThenMenuInTheirColours) {
  TmuxSession session(kProgram);
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
  EXPECT_EQ(Text(session, 9, 34, 45), "QUORVANE 3.1");
  EXPECT_EQ(Text(session, 7, 14, 15), "\u250C\u2500");
  EXPECT_EQ(Text(session, 13, 64, 66), "\u2500\u2518 ");
  ExpectColors(session, 9, 34, 45, kAnsiYellow, kAnsiBlue);
  session.SendKeys({"x"});
  session.SendKeys({"F5"});
  // The first wait in ReachMenu needs the title on screen, so neither x nor F5 may have left it.
  ASSERT_TRUE(ReachMenu(session));

  EXPECT_EQ(Row(session, 3), std::string(32, ' ') + " Quorvane 3.1");
  // The text ends at column 45 (32 blanks and 13 characters); the range runs to 46 to take in the
  // coloured blank after it.
  ExpectColors(session, 3, 33, 46, kAnsiYellow, kAnsiRed);
  EXPECT_EQ(Row(session, 5), std::string(11, ' ') + " Select the type of equations to solve:");
  EXPECT_NE(Row(session, 6).find("\u2584\u2584\u2584\u2584"), std::string::npos);
  EXPECT_NE(Row(session, 18).find("\u2580\u2580\u2580\u2580"), std::string::npos);
  EXPECT_EQ(Row(session, 9), std::string(23, ' ') + "\u2502  1.     Linear Equations     \u2502");
  EXPECT_EQ(Row(session, 15), std::string(23, ' ') + "\u2502  4.     Quit                 \u2502");
  ExpectColors(session, 9, 24, 55, kAnsiYellow, kAnsiBlue);
  EXPECT_EQ(Row(session, 22), std::string(24, ' ') + "Enter your choice  1 - 4");
  // "1 - 4" stands in columns 44 to 48, and the coloured field has one blank more on each side.
  ExpectColors(session, 22, 43, 49, kAnsiYellow, kAnsiRed);
  EXPECT_EQ(Row(session, 24), std::string(30, ' ') + "Press ESC to EXIT");
  // The keys passed over at the title must not have rung the bell either.
  EXPECT_EQ(session.Bells(), 0);
}

TEST(ShellEndToEnd, WrongKeysRingTheBellOnceAndChangeNothing) {
  TmuxSession session(kProgram);
  ASSERT_TRUE(ReachMenu(session));
  const std::string before = session.Screen();
  int bells = 0;
  for (const char* key : {"7", "0", "a", "Space", "Enter"}) {
    SCOPED_TRACE(key);
    session.SendKeys({key});
    // Waiting for the running total, 1 to 5 here, makes sure that one key has been answered before
    // the next is sent.
    ASSERT_TRUE(session.WaitForBells(++bells));
  }
  // Keys that type nothing are passed over without a bell.
  session.SendKeys({"Left", "F1", "Home", "F12", "PageUp"});
  // Keys are handled in order, so the bell for 9, the sixth, shows that the silent keys before it
  // are done with. Had one of them rung, the count at the end of the test would be above 6.
  session.SendKeys({"9"});
  ASSERT_TRUE(session.WaitForBells(++bells));
  EXPECT_EQ(session.Screen(), before);
  EXPECT_FALSE(session.Exited());
  session.SendKeys({"1"});
  ASSERT_TRUE(session.WaitForText("Roots are:"));
  EXPECT_EQ(session.Bells(), bells);
}

TEST(ShellEndToEnd, WorksheetChoicesHighlightAndComeBackToTheMenu) {
  TmuxSession session(kProgram);
  ASSERT_TRUE(ReachMenu(session));
  session.SendKeys({"2"});
  // Index [10][30] is row 11, column 31, inside the line of item 2. The highlight is passing, so
  // its colours are checked before waiting for blue again.
  ASSERT_TRUE(session.WaitUntil(
      [&] { return session.Cells()[10][30].background == kAnsiGrey; }, "item 2 highlighted"));
  ExpectColors(session, 11, 26, 53, kAnsiBlack, kAnsiGrey);
  ASSERT_TRUE(session.WaitUntil(
      [&] { return session.Cells()[10][30].background == kAnsiBlue; }, "the menu drawn again"));
  EXPECT_EQ(session.Bells(), 0);
  EXPECT_FALSE(session.Exited());
}

TEST(ShellEndToEnd, QuitLeavesTheMenuOnScreenAndTheShellWorking) {
  TmuxSession session("PS1='prompt> ' sh");
  session.SendText(kProgram);
  session.SendKeys({"Enter"});
  ASSERT_TRUE(ReachMenu(session));
  session.SendKeys({"4"});
  ASSERT_TRUE(session.WaitForText("prompt>"));
  EXPECT_NE(session.Screen().find(" Quorvane 3.1"), std::string::npos);
  EXPECT_NE(session.Screen().find("4.     Quit"), std::string::npos);

  // The typed line shows the sum unevaluated, so "fine-42" can come from the shell's output alone
  // and not from the echo of the command.
  session.SendText("stty -a; tput cols >/dev/null; echo fine-$((20+22))");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("fine-42"));
  const std::string screen = session.Screen();
  EXPECT_NE(screen.find(" icanon"), std::string::npos) << screen;
  // stty puts a minus before a setting that is off; line editing must be on again after the
  // program has had the terminal.
  EXPECT_EQ(screen.find("-icanon"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" echo "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("-echo "), std::string::npos) << screen;

  // Text printed after quitting must not inherit the menu's colours. The palette numbers used in
  // these tests run from 0 to 11, so -1 is none of them.
  const auto cells = session.Cells();
  for (const auto& row : cells) {
    std::u32string text;
    for (const PaneCell& cell : row) text += cell.character;
    const std::size_t at = text.find(U"fine-42");
    if (at == std::u32string::npos || text.find(U"echo") != std::u32string::npos) continue;
    EXPECT_EQ(row[at].foreground, -1);
    EXPECT_EQ(row[at].background, -1);
  }
}

TEST(ShellEndToEnd, EscEndsTheProgramAtOnce) {
  TmuxSession session(kProgram);
  ASSERT_TRUE(ReachMenu(session));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_NE(session.Screen().find("Press ESC to EXIT"), std::string::npos);
  // Row 15 is the Quit item. It keeps its plain menu colours, whereas choosing an item turns it
  // black on grey.
  ExpectColors(session, 15, 26, 53, kAnsiYellow, kAnsiBlue);
}

TEST(ShellEndToEnd, KeysTypedAheadAreNoneOfThemLost) {
  TmuxSession session(kProgram);
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
  // Sent in one go, with no wait for the menu: x, y and z are passed over at the title, the return
  // opens the menu and 4 quits. If the return or the 4 were dropped, the program would not end and
  // the wait below would fail.
  session.SendText("xyz\r4");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST(ShellEndToEnd, ASmallWindowGetsAMessageUntilItIsLargeEnough) {
  TmuxSession session(kProgram, {}, 70, 20);
  ASSERT_TRUE(session.WaitForText("at least 80 columns wide and 24 rows high"));
  session.Resize(90, 30);
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
  EXPECT_EQ(session.Screen().find("at least 80 columns"), std::string::npos);
  // Columns 81 to 90 and row 29 lie outside an 80 by 25 screen, so these two checks cover the area
  // gained by the larger window. The title keeps the position it has in a window of the usual
  // size.
  ExpectColors(session, 1, 81, 90, kAnsiGrey, kAnsiBlue);
  ExpectColors(session, 29, 1, 90, kAnsiGrey, kAnsiBlue);
  ExpectColors(session, 9, 34, 45, kAnsiYellow, kAnsiBlue);
}

// Every signal whose default action ends the process, and the program ends by it: the
// faults too, when kill sends them. Under vt100 the terminal's padding is time, never
// text on the screen.
TEST(ShellEndToEnd, SignalsRestoreTheTerminalAndEndWithAFailure) {
  const struct {
    const char* name;
    int number;
    const char* term;
  } signals[] = {{"INT", SIGINT, "vt100"},         {"TERM", SIGTERM, "vt100"},
                 {"HUP", SIGHUP, "tmux-256color"}, {"QUIT", SIGQUIT, "tmux-256color"},
                 {"USR1", SIGUSR1, "xterm"},       {"USR2", SIGUSR2, "tmux-256color"},
                 {"ALRM", SIGALRM, "tmux-256color"}, {"RTMIN", SIGRTMIN, "tmux-256color"},
                 {"SEGV", SIGSEGV, "tmux-256color"}, {"FPE", SIGFPE, "vt100"},
                 {"BUS", SIGBUS, "tmux-256color"}, {"ILL", SIGILL, "xterm"}};
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    const std::string pid_file = testing::TempDir() + "quorvane-e2e.pid";
    TmuxSession session("PS1='prompt> ' sh", {std::string("TERM=") + signal.term});
    // A shell of its own around the program reports how the program ended.
    session.SendText("sh -c 'sh -c \"echo \\$\\$ > " + pid_file + "; exec " + kProgram +
                     "\"; echo status=$?'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    // The innermost shell writes its own pid and then execs the program, which keeps that pid. The
    // backslashes stop the shell around it from putting in its own number. The title on screen
    // means that the file has already been written.
    std::ifstream pid_stream(pid_file);
    int pid = 0;
    ASSERT_TRUE(pid_stream >> pid);
    kill(pid, signal.number);
    ASSERT_TRUE(session.WaitForText("status="));
    const std::string after = session.Screen();
    // A shell reports death by signal n as 128 + n: 130 for SIGINT, 143 for SIGTERM. A program
    // that caught the signal and exited with a plain code would not match.
    EXPECT_NE(after.find("status=" + std::to_string(128 + signal.number)), std::string::npos) << after;
    EXPECT_EQ(after.find("$<"), std::string::npos) << after;
    // The -- is there because the pattern itself begins with a dash. With -o grep prints just the
    // match, so the answer fills a line of its own and is told apart from the typed command.
    session.SendText("stty -a | grep -o -- '-*icanon'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil(
        [&] {
          const std::vector<std::string> lines = session.Lines();
          for (const std::string& line : lines) if (line == "icanon" || line == "-icanon") return true;
          return false;
        },
        "the icanon line"));
    // The newline ties the match to the start of a line.
    EXPECT_EQ(session.Screen().find("\n-icanon"), std::string::npos);
  }
}

TEST(ShellEndToEnd, StandardInputThatIsNotATerminalIsRefused) {
  int status = 0;
  std::string error;
  // /dev/null stands in for standard input, and the message is collected in error.
  RunProgram({kProgram}, &status, "/dev/null", &error);
  EXPECT_EQ(status, 2);
  EXPECT_NE(error.find("not a terminal"), std::string::npos) << error;
  // The first newline is also the last character, so the message is a single, finished line.
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line";
}

}  // namespace
}  // namespace quorvane::e2e
