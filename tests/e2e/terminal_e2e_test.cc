// The program on terminals and in locales of every kind, and on a terminal that goes
// away or sends what no key sends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "job_files.h"
#include "pty_session.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

const std::string kProgram = QUORVANE_BINARY;

// Gets past the title with Return. Waiting for the program to want a key, before and after, means
// the caller's next bytes go to the menu and not to the title.
bool ReachMenu(PtySession& program) {
  if (!program.WaitUntilWaitingForKey()) return false;
  program.Send("\r");
  return program.WaitUntilWaitingForKey();
}

TEST(TerminalEndToEnd, ATerminalGoneWithoutAHangupEndsTheProgramWithAFailure) {
  PtySession::Options options;
  options.controlling = false;  // closing it sends no SIGHUP
  PtySession program(kProgram, options);
  ASSERT_TRUE(ReachMenu(program));
  program.CloseTerminal();
  const int status = program.WaitForExit(std::chrono::seconds(5));
  // A result of -1 means the wait ran out, so the two checks tell a program that hangs from one
  // that ends as if all were well.
  EXPECT_NE(status, -1) << "still running";
  EXPECT_NE(status, 0);
}

// A refused 5 is sent right behind each sequence, in the same write. A sequence taken apart would
// give itself away: its leftover characters would ring further bells, or a leftover 1, 2 or 3
// would open a worksheet, which is why the sequences carry such digits. The long CSI is 2 + 37 + 1
// = 40 bytes.
TEST(TerminalEndToEnd, EscapeSequencesAtTheMenuAreEachOneKeyThatRingsNoBell) {
  const struct {
    const char* what;
    std::string bytes;
  } sequences[] = {
      {"an OSC title ended by BEL", "\x1b]0;1\x07"},
      {"an OSC ended by ESC \\", "\x1b]2;2 and 3\x1b\\"},
      {"a DCS string", "\x1bP1$r1m\x1b\\"},
      {"an APC string", "\x1b_Ga=T,f=1;2\x1b\\"},
      {"a PM string", "\x1b^3\x07"},
      {"an SOS string", "\x1bX4\x07"},
      {"an X10 mouse report", "\x1b[M 1!"},
      {"an SGR mouse report", "\x1b[<0;17;5M"},
      {"a CSI of 40 bytes", "\x1b[" + std::string(37, '1') + "~"},
      {"a CSI curses does not know", "\x1b[2;3;4x"},
  };
  // Terminal descriptions differ in which of these curses takes as a key of its own:
  // tmux's and screen's name the X10 mouse report's opening, xterm's the SGR one's. The
  // refused key behind each sequence rings the one bell: nothing of the sequence is left.
  for (const char* term : {"xterm-256color", "tmux-256color", "screen"}) {
    SCOPED_TRACE(term);
    PtySession::Options options;
    options.environment = {std::string("TERM=") + term};
    PtySession program(kProgram, options);
    ASSERT_TRUE(ReachMenu(program));
    for (const auto& sequence : sequences) {
      SCOPED_TRACE(sequence.what);
      // The output only grows, so the answer to this sequence is what comes after its present
      // size. Counting from the start would add the bells of the sequences before.
      const std::size_t before = program.output().size();
      program.Send(sequence.bytes + "5");
      ASSERT_TRUE(program.WaitUntilWaitingForKey());
      const std::string answer = program.output().substr(before);
      EXPECT_EQ(std::count(answer.begin(), answer.end(), '\a'), 1) << "one bell, for the 5";
      EXPECT_EQ(answer.find("Roots are"), std::string::npos) << "no worksheet started";
    }
    program.Send("4");
    EXPECT_EQ(program.WaitForExit(), 0);
  }
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) repeated += text;
  return repeated;
}

// An X10 report sends column and row as single bytes with 32 added: 0x84 is 132, so both are 100
// here.
const std::string kX10Report = "\x1b[M@\x84\x84";  // past column 95: bytes past 0x80
// The SGR form writes its numbers in decimal, so it stays plain ASCII at any column.
const std::string kSgrReport = "\x1b[<35;6;6M";

// What no key sends, or no key the user typed: dropped without a bell, and the key
// typed next works at once.
const struct {
  // The table is filled at start-up from kX10Report, kSgrReport and Repeated. Variables of one
  // file are initialised from top to bottom, so those two strings must stay defined above it.
  const char* what;
  // Several entries would do something if decoded loosely: the overlong form 0xC0 0xB1 works out
  // as 0x31, the digit 1, which picks a worksheet at the menu.
  std::string bytes;
} kNotTyped[] = {
    {"0xFF", "\xff"},
    {"a lone continuation byte", "\x80"},
    {"a lone lead byte", "\xc3"},
    {"an overlong form", "\xc0\xb1"},
    {"a surrogate", "\xed\xa0\x80"},
    {"8-bit CSI", "\x9b"},
    {"a character cut short", "\xf0\x9f\x98"},
    {"an X10 mouse report", kX10Report},
    {"an SGR mouse report", kSgrReport},
    {"focus in and out", "\x1b[I\x1b[O"},
    {"paste markers", "\x1b[200~\x1b[201~"},
    {"F5", "\x1b[15~"},
    {"F1", "\x1bOP"},
    {"25 X10 reports", Repeated(kX10Report, 25)},
    {"40 X10 and 59 SGR reports", Repeated(kX10Report, 40) + Repeated(kSgrReport, 59)},
};

// Sends every entry at once, then each on its own, then `key`.
void SendNotTypedThen(TmuxSession& session, const std::string& key) {
  std::string all;
  for (const auto& entry : kNotTyped) all += entry.bytes;
  // Joined up, an entry that breaks off is followed at once by the bytes of the next, such as the
  // lone lead byte 0xC3 by the overlong form's 0xC0. Sent singly, each entry arrives with nothing
  // directly behind it.
  session.SendBytes(all);
  for (const auto& entry : kNotTyped) session.SendBytes(entry.bytes);
  // Each report is a tmux command of its own, so these arrive spread out, unlike the runs of
  // reports in the table.
  for (int report = 0; report < 25; ++report) session.SendBytes(kX10Report);
  session.SendKeys({key});
}

TEST(TerminalEndToEnd, BytesAndReportsThatNoKeyTypedAreDroppedWithoutABell) {
  for (const char* term : {"xterm", "xterm-256color", "vt100", "tmux-256color"}) {
    SCOPED_TRACE(term);
    TmuxSession session(kProgram, {std::string("TERM=") + term});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    // This bell shows that bells are heard under this TERM. Without it, the count of 1 at the end
    // could not tell silence from a bell that was lost.
    session.SendKeys({"5"});
    ASSERT_TRUE(session.WaitForBells(1)) << "a refused key still rings";
    SendNotTypedThen(session, "1");
    ASSERT_TRUE(session.WaitForText("Roots are:"));
    session.SendKeys({"1"});
    ASSERT_TRUE(session.WaitForText("Level of difficulty"));
    SendNotTypedThen(session, "2");
    ASSERT_TRUE(session.WaitForText("How many problems?"));
    EXPECT_EQ(session.Bells(), 1) << session.Screen();
    // The prompt shows the level that was taken: 2, the key typed, and not a digit out of one of
    // the reports.
    EXPECT_NE(session.Screen().find("Level of difficulty: (1 - 5)     2"), std::string::npos) << session.Screen();
  }
}

// A paste and 8-bit sequences as the terminal sends them, under every TERM: the digits
// in them pick nothing, and the key typed next works at once.
TEST(TerminalEndToEnd, APasteAndEightBitSequencesAtTheMenuPickNothing) {
  // The bytes 0xC2 0x9B are U+009B, the 8-bit CSI, in UTF-8; 0x9D and 0x9C in the last entry are
  // OSC and its terminator. The literals are split because a hex escape takes in every hex digit
  // that follows: without the break, the digits of 200~ would become part of the escape.
  const std::string sent[] = {
      "\x1b[200~hello 3 world\r\x1b[201~",
      "\xC2\x9B" "200~2\xC2\x9B" "201~",
      "\xC2\x9B" "3~",
      "\xC2\x9B" "2;5A",
      "\xC2\x9B" "1",
      "\xC2\x9D" "0;3\xC2\x9C",
  };
  for (const char* term : {"xterm-256color", "tmux-256color", "screen", "vt100", "linux"}) {
    SCOPED_TRACE(term);
    TmuxSession session(kProgram, {std::string("TERM=") + term});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    for (const std::string& bytes : sent) session.SendBytes(bytes);
    // The refused 5 marks the end of what was sent: once its bell has rung, the bytes before it
    // have been dealt with, and the checks below can look for what they did.
    session.SendKeys({"5"});
    ASSERT_TRUE(session.WaitForBells(1));
    EXPECT_EQ(session.Screen().find("Roots are:"), std::string::npos) << session.Screen();
    EXPECT_EQ(session.Bells(), 1) << "only the 5 rang";
    // A worksheet still opens, so the unfinished CSI and the OSC have not left the program waiting
    // for more.
    session.SendKeys({"1"});
    ASSERT_TRUE(session.WaitForText("Roots are:"));
  }
}

// Where the terminal has bracketed paste the program turns it on, so that a paste is
// told from typing, and off again however it ends: the shell's next paste is plain text.
TEST(TerminalEndToEnd, BracketedPasteIsOnWhileTheProgramRunsAndOffOnceItEnds) {
  for (const bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "ended by SIGTERM" : "quit");
    const std::string pid_file = testing::TempDir() + "quorvane-e2e-paste.pid";
    TmuxSession session("PS1='prompt> ' sh");
    // The inner shell stores its process number and becomes the program by exec, so the signal
    // goes to the program. The prompt shell echoes the status. The typed line shows status=$? on
    // the screen, which the waits for status=0 and status=143 do not match.
    session.SendText("sh -c 'echo $$ > " + pid_file + "; exec " + kProgram + "'; echo status=$?");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    // The text holds a 3, which would open a worksheet if the paste were taken for typing.
    session.Paste("hello 3 world");
    session.SendKeys({"5"});
    ASSERT_TRUE(session.WaitForBells(1));
    EXPECT_EQ(session.Screen().find("Roots are:"), std::string::npos) << session.Screen();
    EXPECT_EQ(session.Bells(), 1) << "the paste rang nothing";
    if (by_signal) {
      std::ifstream pid_stream(pid_file);
      int pid = 0;
      ASSERT_TRUE(pid_stream >> pid);
      kill(pid, SIGTERM);
    } else {
      session.SendKeys({"4"});
    }
    // A shell reports a program ended by a signal as 128 plus the signal's number: SIGTERM is 15,
    // hence 143.
    ASSERT_TRUE(session.WaitForText(by_signal ? "status=143" : "status=0"));
    session.Paste("echo pasted");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil(
        [&] {
          const std::vector<std::string> lines = session.Lines();
          // A whole line must match: the command line on the screen also contains the word, behind
          // the prompt and echo.
          return std::find(lines.begin(), lines.end(), "pasted") != lines.end();
        },
        "the pasted command's answer"));
    // With bracketed paste still on, tmux would wrap the text in its markers, and the 200~ of the
    // opening one could show up at the prompt.
    EXPECT_EQ(session.Screen().find("200~"), std::string::npos) << session.Screen();
  }
}

TEST(TerminalEndToEnd, KeysTypedUnderTheTooSmallMessageAreDroppedWithABell) {
  const testing_support::TemporaryFolder temporary;
  const std::filesystem::path job = temporary.path() / "job.prn";
  for (const char* term : {"xterm-256color", "vt100"}) {
    SCOPED_TRACE(term);
    // LPT1 points at a file in the temporary folder, so the check at the end can tell whether a
    // key typed under the message led to a print.
    TmuxSession session(kProgram, {std::string("TERM=") + term, "LPT1=" + job.string()});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    // Kept for comparison after the window has grown again: a key that got through to the menu
    // would have changed the screen.
    const std::string menu = session.Screen();
    session.Resize(40, 10);
    ASSERT_TRUE(session.WaitForText("at least 80"));
    const std::vector<std::string> keys = {"1", "2", "3", "6", "Enter", "Space", "Escape"};
    for (std::size_t k = 0; k < keys.size(); ++k) {
      session.SendKeys({keys[k]});
      // One bell per key, waited for before the next key is sent: after the fourth key the count
      // must have reached 4.
      ASSERT_TRUE(session.WaitForBells(static_cast<int>(k) + 1));
    }
    session.Resize(80, 25);
    ASSERT_TRUE(session.WaitUntil([&] { return session.Screen() == menu; }, "the main menu as it was"));
    session.SendKeys({"1"});
    ASSERT_TRUE(session.WaitForText("Roots are:"));
    EXPECT_FALSE(session.Exited());
    EXPECT_FALSE(std::filesystem::exists(job));
  }
}

// Keys the program never read are not left for the shell: neither those typed as it
// quits nor those typed while it could not read (stopped here) before a signal ends it.
TEST(TerminalEndToEnd, KeysTheProgramNeverReadAreDiscardedAtItsEnd) {
  for (const bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "ended by SIGTERM" : "quit");
    const std::string pid_file = testing::TempDir() + "quorvane-e2e-unread.pid";
    TmuxSession session("PS1='prompt> ' sh");
    // The middle shell runs the program and echoes its status, so the prompt shell does not read
    // the terminal until both are done. The dollars are escaped for the innermost shell to expand:
    // unescaped, the middle shell would put in its own number, and the signals would miss the
    // program.
    session.SendText("sh -c 'sh -c \"echo \\$\\$ > " + pid_file + "; exec " + kProgram + "\"; echo status=$?'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    std::ifstream pid_stream(pid_file);
    int pid = 0;
    ASSERT_TRUE(pid_stream >> pid);
    if (by_signal) {
      kill(pid, SIGSTOP);
    } else {
      session.SendKeys({"4"});  // the first key behind it ends the highlight's pause
    }
    session.SendText("  echo left over");
    session.SendKeys({"Enter"});
    if (by_signal) {
      session.Screen();  // one more round trip: by its answer tmux has written the keys
      // A stopped process does not act on SIGTERM, which stays pending until SIGCONT. The program
      // therefore meets the signal with the typed keys still unread.
      kill(pid, SIGTERM);
      kill(pid, SIGCONT);
    }
    ASSERT_TRUE(session.WaitForText(by_signal ? "status=143" : "status=0"));
    session.SendText("echo next");
    session.SendKeys({"Enter"});
    // Compares whole lines, since the typed commands contain the same words as their output: "left
    // over" alone on a line means that the shell ran the command.
    const auto has_line = [&](const std::string& wanted) {
      for (const std::string& line : session.Lines()) {
        if (line == wanted) return true;
      }
      return false;
    };
    // The answer to a later command comes first: by then the shell would already have run anything
    // left in front of it.
    ASSERT_TRUE(session.WaitUntil([&] { return has_line("next"); }, "the next command's answer"));
    EXPECT_FALSE(has_line("left over")) << session.Screen();
  }
}

// An ESCDELAY that is not a sane number of milliseconds gives way to the program's own
// delay: after an Esc, curses waits that long for more, not its default second.
TEST(TerminalEndToEnd, AnEscapeDelayThatIsNoSaneNumberIsPassedOver) {
  const testing_support::TemporaryFolder temporary;
  const std::string log = (temporary.path() / "strace.log").string();
  const struct {
    const char* setting;
    int wait_ms;
  } cases[] = {{"ESCDELAY=abc", 20},  {"ESCDELAY=-5", 20},          {"ESCDELAY=", 20},
               {"ESCDELAY=50ms", 20}, {"ESCDELAY=99999999999", 20}, {"ESCDELAY=40", 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    {
      // The block ends the session before the log is read. The first Esc leaves the title, the
      // second quits from the menu, so two waits after an Esc are traced.
      PtySession::Options options;
      options.environment = {c.setting};
      options.strace_log = log;
      options.traced = "poll";
      PtySession program(kProgram, options);
      ASSERT_TRUE(program.WaitForOutput("Press RETURN to Continue"));
      program.Send("\x1b");
      ASSERT_TRUE(program.WaitForOutput("Press ESC to EXIT"));
      program.Send("\x1b");
      ASSERT_EQ(program.WaitForExit(), 0);
    }
    std::set<int> waits;
    const std::string trace = testing_support::ReadFile(log);
    // Only a timeout that starts with 1 to 9 matches, which passes over polls that return at once
    // (0) or wait without limit (-1). A call ending in "1, 20)" yields 20.
    const std::regex timed_poll(R"(poll\(\[\{fd=0, events=POLLIN\}\], 1, ([1-9][0-9]*)\))");
    for (auto match = std::sregex_iterator(trace.begin(), trace.end(), timed_poll); match != std::sregex_iterator();
         ++match) {
      waits.insert(std::stoi((*match)[1]));
    }
    // The set must hold just the expected delay: a second value fails, and so does a trace without
    // any timed poll.
    EXPECT_EQ(waits, std::set<int>{c.wait_ms}) << trace;
  }
}

TEST(TerminalEndToEnd, StandardOutputThatIsNotATerminalIsRefused) {
  const testing_support::TemporaryFolder temporary;
  const std::filesystem::path errors = temporary.path() / "errors", status = temporary.path() / "status";
  for (const char* output : {"> /dev/null", "> out.txt", "| cat > /dev/null"}) {
    SCOPED_TRACE(output);
    // The braces keep the redirection or pipe outside, where it takes the program's standard
    // output, while errors and status go to files. Asked for after the pipe, the status would be
    // that of cat.
    TmuxSession session("cd '" + temporary.path().string() + "' && { " + kProgram + " 2> errors; echo $? > status; } " +
                        output);
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(testing_support::ReadFile(status), "2\n");
    const std::string message = testing_support::ReadFile(errors);
    EXPECT_NE(message.find("standard output is not a terminal"), std::string::npos) << message;
    // One newline means that the message is a single line.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

// A Latin-1 locale of its own, made where the machine has the locale sources.
std::string MakeLatin1Locale(const std::filesystem::path& folder) {
  // The locale is written into the folder, but the result is only its name, so the caller has to
  // set LOCPATH to the same folder. If localedef ends with anything but 0, the result is empty and
  // callers skip the locale.
  const std::string command = "localedef -i en_US -f ISO-8859-1 '" + (folder / "en_US.ISO-8859-1").string() +
                              "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? "en_US.ISO-8859-1" : "";
}

TEST(TerminalEndToEnd, EveryLocaleAndTerminalDrawsCorrectScreensOrIsRefused) {
  const testing_support::TemporaryFolder temporary;
  const std::string latin1 = MakeLatin1Locale(temporary.path());
  const std::string locales = "LOCPATH=" + temporary.path().string();
  const struct {
    std::string locale, term;
    const char* refusal;  // what the one line names, or nothing when it draws
  } cases[] = {
      {"C", "tmux-256color", "LANG=C.UTF-8"},
      {"POSIX", "tmux-256color", "LANG=C.UTF-8"},
      {"C.UTF-8", "tmux-256color", nullptr},
      {latin1, "tmux-256color", nullptr},
      {"C.UTF-8", "xterm-256color", nullptr},
      {"C.UTF-8", "xterm", nullptr},
      {"C.UTF-8", "vt100", nullptr},
      {"C.UTF-8", "linux", nullptr},
      {"C.UTF-8", "dumb", "TERM=dumb"},
      {"C.UTF-8", "no-such-terminal", "TERM=no-such-terminal"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale + " " + c.term);
    // Only the Latin-1 row can have an empty locale. The other rows still run.
    if (c.locale.empty()) {
      std::printf("skipped the Latin-1 locale: localedef cannot make en_US.ISO-8859-1 here\n");
      continue;
    }
    // These settings come after the session's own LANG, LC_ALL and TERM, and env lets the later
    // one win.
    TmuxSession session("PS1='prompt> ' sh", {"LANG=" + c.locale, "LC_ALL=" + c.locale, "TERM=" + c.term, locales});
    session.SendText(kProgram + " 2>&1; echo status=$?");
    session.SendKeys({"Enter"});
    if (c.refusal != nullptr) {
      ASSERT_TRUE(session.WaitForText("status=2"));
      const std::string screen = session.Screen();
      const std::size_t line = screen.find("quorvane: ");
      ASSERT_NE(line, std::string::npos) << screen;
      EXPECT_NE(screen.find(c.refusal, line), std::string::npos) << screen;
      // The first line break after the message must come before the status, with nothing said in
      // between that a second line would need.
      EXPECT_LT(screen.find('\n', line), screen.find("status=2")) << "one line";
      continue;
    }
    ASSERT_TRUE(session.WaitForText("Press RETURN to Continue"));
    // tmux's capture shows cells of the line-drawing set by the letters that select them.
    const bool line_drawing_set = c.locale != "C.UTF-8";
    const std::vector<std::string> title = session.Lines();
    // Row 6 must show the upper left corner of the title's box and row 12 the lower right one. In
    // the line-drawing set l and j are those corners and q is the horizontal stroke.
    EXPECT_NE(title[6].find(line_drawing_set ? "lqq" : "\u250C\u2500\u2500"), std::string::npos) << session.Screen();
    EXPECT_NE(title[12].find(line_drawing_set ? "qqj" : "\u2500\u2518"), std::string::npos) << session.Screen();
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    session.SendKeys({"2"});
    ASSERT_TRUE(session.WaitForText("Roots are:"));
    session.SendKeys({"1"});
    ASSERT_TRUE(session.WaitForText("Level of difficulty"));
    session.SendKeys({"1"});
    ASSERT_TRUE(session.WaitForText("How many problems?"));
    // A tmux pane reads UTF-8 only: the Latin-1 superscript two is checked in the bytes.
    if (!line_drawing_set) {
      EXPECT_NE(session.Screen().find("x\u00B2"), std::string::npos) << session.Screen();
    }
    // A count of 0 goes back to the menu without printing, and Esc there quits with status 0.
    session.SendKeys({"0", "Enter"});
    ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForText("status=0"));
    // stty prints -icanon while line input is off and icanon once it is on. The pattern keeps a
    // leading dash, so the search for a line that starts with icanon matches only the second form.
    session.SendText("stty -a | grep -o -- '-*icanon'");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil([&] { return session.Screen().find("\nicanon") != std::string::npos; },
                                  "icanon back on"));
  }
}

TEST(TerminalEndToEnd, ALatin1LocaleGetsTheSuperscriptTwoInItsOwnCharacterSet) {
  const testing_support::TemporaryFolder temporary;
  const std::string latin1 = MakeLatin1Locale(temporary.path());
  if (latin1.empty()) GTEST_SKIP() << "localedef cannot make en_US.ISO-8859-1 here";
  PtySession::Options options;
  options.environment = {"LOCPATH=" + temporary.path().string(), "LANG=" + latin1, "LC_ALL=" + latin1};
  PtySession program(kProgram, options);
  // Return leaves the title and 2, 1, 1 answer the menu, kind and level. Waiting before each key
  // keeps it from being typed ahead of its prompt.
  for (const char* key : {"\r", "2", "1", "1"}) {
    ASSERT_TRUE(program.WaitUntilWaitingForKey());
    program.Send(key);
  }
  ASSERT_TRUE(program.WaitForOutput("How many problems?"));
  // Latin-1 has the superscript two as the one byte 0xB2. In UTF-8 a 0xC2 would stand between the
  // x and that byte, and this search would fail.
  EXPECT_NE(program.output().find("x\xB2"), std::string::npos);
  EXPECT_EQ(program.output().find("\xC2\xB2"), std::string::npos) << "not UTF-8";
  program.Send("0\r");
  ASSERT_TRUE(program.WaitUntilWaitingForKey());
  program.Send("\x1b");
  EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace quorvane::e2e
