// Where a run's jobs go and what it says about them when it ends, and the interactive
// program's memory while it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "job_files.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

const std::string kProgram = QUORVANE_BINARY;

// The tests here run the program from a shell line that echoes its exit status, so what it writes
// on quitting stays readable below the last menu. Most walk the menus through
// PrintLinearWorksheet, then quit and take the summary from QuitAndReadBelow.
class PrintingEndToEnd : public testing::Test {
 protected:
  // From the title screen through one linear worksheet of `count` problems, printed, back
  // to the main menu.
  static bool PrintLinearWorksheet(TmuxSession& session, const std::string& count, bool from_title) {
    // Only the first worksheet of a session has the title screen before it. Later calls pass false
    // and start at the main menu, where the previous call ended.
    if (from_title) {
      if (!session.WaitForText("Press RETURN to Continue", std::chrono::seconds(60))) return false;
      session.SendKeys({"Enter"});
    }
    if (!session.WaitForText("Press ESC to EXIT")) return false;
    return RunWorksheet(session, "1", {"3", "2"}, count, std::chrono::seconds(30));
  }

  // The screen with wrapped lines joined.
  static std::string Unwrapped(TmuxSession& session) {
    std::string screen;
    // A row that fills all 80 columns counts as continued on the next and gets no newline. A
    // summary line of 100 characters, shown as rows of 80 and 20, comes back as one line, so the
    // tests can search for it whole.
    for (const std::string& line : session.Lines()) screen += line + (line.size() >= 80 ? "" : "\n");
    return screen;
  }

  // The shell's screen below the program once it has quit, wrapped lines joined.
  static std::string QuitAndReadBelow(TmuxSession& session) {
    session.SendKeys({"4"});
    // The shell echoes the status only after the program has ended, so the summary is complete by
    // then. The session's command must therefore contain that echo. On a timeout the empty string
    // makes the callers' search for status=0 fail.
    if (!session.WaitForText("status=")) return "";
    const std::string screen = Unwrapped(session);
    // Cuts at the last menu line on the screen, so nothing above it, such as the typed command,
    // can satisfy a search.
    return screen.substr(screen.rfind("Press ESC to EXIT"));
  }

  // The sheet numbers of the jobs in `job`, in order.
  static std::vector<std::string> Sheets(const std::string& job) {
    std::vector<std::string> sheets;
    // The heading must start a line, and the number may have extra blanks around it: "SHEET #  417
    // - LEVEL" gives 417.
    const std::regex heading("\nSHEET # +([0-9]+) +- LEVEL");
    for (auto match = std::sregex_iterator(job.begin(), job.end(), heading); match != std::sregex_iterator(); ++match) {
      sheets.push_back((*match)[1]);
    }
    return sheets;
  }

  // Has to come before folder_, which is initialized from it.
  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(PrintingEndToEnd, WhenTheRunEndsOneLineForEachJobSaysWhereItWent) {
  struct Case {
    std::string lpt1;
    std::string shown;  // what the summary names, "" for the printouts files
    std::filesystem::path job;
  };
  // Two jobs are printed in each case, and both must be found in the one file named here. The
  // command appends, so its file keeps both whether it is started once or once for each job.
  const Case cases[] = {
      {"", "", ""},
      {"jobs.prn", "jobs.prn", folder_ / "jobs.prn"},
      {"|cat >> piped.prn", "|cat >> piped.prn", folder_ / "piped.prn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpt1);
    // The cases share one folder, and sheets left by an earlier case would be counted with this
    // one's.
    std::filesystem::remove_all(folder_ / "printouts");
    TmuxSession session("PS1='prompt> ' sh");
    // LPT1 is set in each case, if only to nothing; the first case expects an empty value to send
    // the jobs to printouts.
    session.SendText("cd '" + folder_.string() + "' && LPT1='" + c.lpt1 + "' " + kProgram + "; echo status=$?");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(PrintLinearWorksheet(session, "2", true));
    ASSERT_TRUE(PrintLinearWorksheet(session, "4", false));
    const std::string below = QuitAndReadBelow(session);
    std::vector<std::string> wanted;
    if (c.shown.empty()) {
      std::string jobs;
      // The directory comes in no fixed order. That does no harm, because each wanted line is
      // searched for by itself.
      for (const auto& entry : std::filesystem::directory_iterator(folder_ / "printouts")) {
        if (entry.path().extension() == ".prn") jobs += ReadFile(entry.path());
      }
      for (const std::string& sheet : Sheets(jobs)) {
        wanted.push_back("sheet " + sheet + ": printouts/sheet-" + sheet + ".prn printouts/sheet-" + sheet +
                         ".pdf printouts/sheet-" + sheet + "-solutions.pdf");
      }
    } else {
      for (const std::string& sheet : Sheets(ReadFile(c.job))) wanted.push_back("sheet " + sheet + ": " + c.shown);
    }
    // Must stop the test here: with no headings found, the loop below would check nothing and
    // pass.
    ASSERT_EQ(wanted.size(), 2u) << below;
    // The newlines on both sides make this a match of the whole line, with nothing added before or
    // after it.
    for (const std::string& line : wanted) EXPECT_NE(below.find("\n" + line + "\n"), std::string::npos) << below;
    EXPECT_NE(below.find("\nstatus=0"), std::string::npos) << below;
  }
}

// QUORVANE_LARGE_PRINT=1 puts each job's large print beside its PDF, tagged, and the
// summary names it; any other value leaves it out.
TEST_F(PrintingEndToEnd, LargePrintIsSetBesideEachJobsPdfWhenAskedFor) {
  for (const std::string setting : {"1", "yes"}) {
    SCOPED_TRACE(setting);
    std::filesystem::remove_all(folder_ / "printouts");
    TmuxSession session("PS1='prompt> ' sh");
    session.SendText("cd '" + folder_.string() + "' && QUORVANE_LARGE_PRINT=" + setting + " " + kProgram +
                     "; echo status=$?");
    session.SendKeys({"Enter"});
    ASSERT_TRUE(PrintLinearWorksheet(session, "2", true));
    const std::string below = QuitAndReadBelow(session);
    std::string job;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "printouts")) {
      // One worksheet is printed in each round and the folder was emptied first, so there is a
      // single raw job to find. Its stem, such as sheet-417, is the base for the names of the
      // PDFs.
      if (entry.path().extension() == ".prn") job = entry.path().stem().string();
    }
    ASSERT_FALSE(job.empty()) << below;
    const std::filesystem::path large_print = folder_ / "printouts" / (job + "-large-print.pdf");
    // The blanks on both sides require the large print to stand between other file names on the
    // summary line, neither first nor last.
    const std::string named = " printouts/" + job + "-large-print.pdf ";
    if (setting == "1") {
      EXPECT_NE(below.find(named), std::string::npos) << below;
      ASSERT_TRUE(std::filesystem::exists(large_print));
      // The checker's output is thrown away; its exit status alone decides.
      const std::string check = std::string(QUORVANE_SOURCE_DIR) + "/tests/checkers/tagged_pdf_check.py '" +
                                large_print.string() + "' >/dev/null";
      EXPECT_EQ(std::system(check.c_str()), 0);
    } else {
      EXPECT_EQ(below.find(named), std::string::npos) << below;
      EXPECT_FALSE(std::filesystem::exists(large_print));
    }
    EXPECT_NE(below.find("\nstatus=0"), std::string::npos) << below;
  }
}

// printf puts a real escape byte into the file name, as part of the sequence that clears a
// terminal. Shown raw it would wipe the screen, so both the summary and the error message must
// spell it as \033 inside the shell's $'...' form.
TEST_F(PrintingEndToEnd, AnLpt1ThatCannotBeOpenedIsOnTheSummaryAsFailedAndQuotedAsTheShellWouldReadIt) {
  TmuxSession session("PS1='prompt> ' sh");
  session.SendText("cd '" + folder_.string() + "' && LPT1=\"$(printf 'missing/a\\033[2Jb')\" " + kProgram +
                   "; echo status=$?");
  session.SendKeys({"Enter"});
  // The menus are walked by hand because PrintLinearWorksheet waits for the main menu after
  // printing, and here the program ends instead.
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue", std::chrono::seconds(60)));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));
  session.SendKeys({"1"});
  ASSERT_TRUE(session.WaitForText("Roots are:"));
  session.SendKeys({"3", "2"});
  ASSERT_TRUE(session.WaitForText("How many problems?"));
  session.SendText("2");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press SPACE BAR to print"));
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("status="));
  const std::string below = Unwrapped(session);
  // The summary repeats the setting as it was given, relative, while the error line below names
  // the full path that was tried.
  EXPECT_NE(below.find(": $'missing/a\\033[2Jb' (failed)\n"), std::string::npos) << below;
  EXPECT_NE(below.find("\nquorvane: Device unavailable (opening $'" + folder_.string() +
                       "/missing/a\\033[2Jb': No such file or directory)\n"),
            std::string::npos)
      << below;
  EXPECT_NE(below.find("\nstatus=1"), std::string::npos) << below;
}

TEST_F(PrintingEndToEnd, APaperSizeLibpaperDoesNotKnowIsRefusedBeforeTheTitleAndAnEmptyOneIsNoSetting) {
  // A paper configuration file for PAPERCONF to point to, holding a size that does not exist.
  std::ofstream(folder_ / "napkin-paper") << "napkin\n";
  struct Case {
    std::string environment;
    std::string refusal;  // the one line, "" when the program runs
  };
  // The second case also sets PAPERSIZE to nothing. The name in the file can be reported only if
  // that empty value is passed over.
  const Case cases[] = {
      {"PAPERSIZE=bogus",
       "quorvane: PAPERSIZE=bogus is not a paper size libpaper knows; set one such as a4 or letter (see papersize(5))"},
      {"PAPERSIZE= PAPERCONF=" + (folder_ / "napkin-paper").string(),
       "quorvane: the paper size \"napkin\" in " + (folder_ / "napkin-paper").string() +
           " is not one libpaper knows; set one such as a4 or letter (see papersize(5))"},
      {"PAPERSIZE=", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    std::filesystem::remove_all(folder_ / "printouts");
    TmuxSession session("PS1='prompt> ' sh");
    session.SendText("cd '" + folder_.string() + "' && env " + c.environment + " " + kProgram + " 2>&1; echo status=$?");
    session.SendKeys({"Enter"});
    if (!c.refusal.empty()) {
      // No key is sent before this wait, so the program has to end by itself, without stopping at
      // the title.
      ASSERT_TRUE(session.WaitForText("status=2"));
      // The refusal is longer than 80 columns, hence the unwrapped screen. The status must follow
      // it directly, so no further message may come between them.
      EXPECT_NE(Unwrapped(session).find(c.refusal + "\nstatus=2\n"), std::string::npos) << session.Screen();
      EXPECT_FALSE(std::filesystem::exists(folder_ / "printouts"));
      continue;
    }
    ASSERT_TRUE(PrintLinearWorksheet(session, "2", true));
    const std::string below = QuitAndReadBelow(session);
    // The summary line has to end with the name of a PDF, so one was made although the paper size
    // was set to nothing.
    EXPECT_NE(below.find(".pdf\n"), std::string::npos) << "the PDF on the system's paper: " << below;
    EXPECT_NE(below.find("\nstatus=0"), std::string::npos) << below;
  }
}

// Follows the code full circle: the first page of each PDF is turned into an image, its QR code is
// read, and the code found after the address is given to quorvane-class, whose job must equal the
// printed one byte for byte.
TEST_F(PrintingEndToEnd, WithACheckUrlEachWorksheetsPdfShowsACodeWhoseQrCodeRebuildsItsJob) {
  const std::string url = "https://school.example/quorvane/";
  TmuxSession session("PS1='prompt> ' sh");
  session.SendText("cd '" + folder_.string() + "' && QUORVANE_CHECK_URL=" + url + " " + kProgram + "; echo status=$?");
  session.SendKeys({"Enter"});
  // The second worksheet's generator carries what the first left it.
  ASSERT_TRUE(PrintLinearWorksheet(session, "6", true));
  ASSERT_TRUE(PrintLinearWorksheet(session, "8", false));
  const std::string below = QuitAndReadBelow(session);
  EXPECT_NE(below.find("\nstatus=0"), std::string::npos) << below;
  const std::string tools = std::string(QUORVANE_BUILD_DIR);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "printouts")) {
    const std::filesystem::path job = entry.path();
    if (job.extension() != ".prn") continue;
    SCOPED_TRACE(job.filename().string());
    const std::filesystem::path pdf = std::filesystem::path(job).replace_extension(".pdf");
    // With -singlefile the image is called page.png, with no page number added, and --raw makes
    // zbarimg print the data without the symbol type in front. The && keeps an image from the
    // previous job from being scanned if drawing this one fails.
    const std::string scan = "pdftoppm -r 150 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                             (folder_ / "page").string() + "' && zbarimg -q --raw '" + (folder_ / "page.png").string() +
                             "' > '" + (folder_ / "scanned").string() + "'";
    ASSERT_EQ(std::system(scan.c_str()), 0);
    std::string scanned = ReadFile(folder_ / "scanned");
    ASSERT_EQ(scanned.rfind(url + "#", 0), 0u) << scanned;
    // The scan reads address, "#", code, newline. The address has 32 characters, so the code
    // starts at index 33; with the newline at index 53 its length is 53 - 32 - 1 = 20.
    const std::string code = scanned.substr(url.size() + 1, scanned.find('\n') - url.size() - 1);
    const std::string rebuild = "'" + tools + "/quorvane-class' --code " + code + " --no-pdf --force --out '" +
                                (folder_ / "rebuilt").string() + "' > /dev/null";
    ASSERT_EQ(std::system(rebuild.c_str()), 0) << code;
    // Compared inside EXPECT_TRUE, so a failure prints the code and not two whole jobs.
    EXPECT_TRUE(ReadFile(folder_ / "rebuilt.prn") == ReadFile(job)) << code;
    ++checked;
  }
  // Without this count, a folder with no jobs in it would pass unchecked.
  EXPECT_EQ(checked, 2);
}

// The program gets no key at all, so status=2 can appear only if it stops before the title waits
// for RETURN.
TEST_F(PrintingEndToEnd, ACheckUrlThatCannotBeOneIsRefusedBeforeTheTitle) {
  TmuxSession session("PS1='prompt> ' sh");
  session.SendText("cd '" + folder_.string() + "' && QUORVANE_CHECK_URL=ftp://school.example/ " + kProgram +
                   " 2>&1; echo status=$?");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("status=2"));
  EXPECT_NE(Unwrapped(session).find("quorvane: QUORVANE_CHECK_URL: 'ftp://school.example/': not an http or https "
                                    "address\nstatus=2\n"),
            std::string::npos)
      << session.Screen();
}

// A figure, printed: the interactive program's peak memory over a 100-problem run under
// the default mapping, PDF included (quorvane-pdf makes it, in its own process).
TEST_F(PrintingEndToEnd, MeasuredPeakMemoryOfAHundredProblemRunIsAtMost8Megabytes) {
  // The inner shell writes its pid and then becomes the program through exec, so the pid in the
  // file is the program's own. The single quotes keep the outer shell from filling in its pid
  // instead.
  TmuxSession session("cd '" + folder_.string() + "' && sh -c 'echo $$ > pid; exec " + kProgram + "'; echo status=$?");
  ASSERT_TRUE(PrintLinearWorksheet(session, "100", true));
  // The program must still be running at the menu here, since its entry under /proc goes away when
  // it ends. That is why quitting comes last in this test.
  std::ifstream pid_file(folder_ / "pid");
  int pid = 0;
  ASSERT_TRUE(pid_file >> pid);
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long peak_kilobytes = 0;
  for (std::string line; std::getline(status, line);) {
    // VmHWM is the peak resident size in kB. The label takes six characters, and stol skips the
    // blanks and stops at the unit: "VmHWM:  5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) peak_kilobytes = std::stol(line.substr(6));
  }
  std::printf("peak resident memory of a 100-problem run: %ld kB\n", peak_kilobytes);
  // Zero means that the line was never found, which would otherwise pass the upper limit of 8192
  // kB.
  EXPECT_GT(peak_kilobytes, 0);
  EXPECT_LE(peak_kilobytes, 8 * 1024);
  EXPECT_NE(QuitAndReadBelow(session).find("\nstatus=0"), std::string::npos);
}

}  // namespace
}  // namespace quorvane::e2e
