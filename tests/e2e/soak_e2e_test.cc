/*
 * Drives one run of the program through many worksheets with wrong keys, stray text and refused
 * counts, then checks what the run leaves behind. RunRoughly takes a worksheet from the menu back
 * to the menu, so its calls can follow one another in one tmux session. After each worksheet the
 * descriptors, and for the default build the resident memory, are compared with the figures read
 * after the first. Once the program has quit, each .prn file goes to the checker its text selects,
 * and there must be one file per worksheet.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "job_files.h"
#include "linear_job_checker.h"
#include "quadratic_job_checker.h"
#include "systems_job_checker.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

// The program under test: the release build, or another (such as the AddressSanitizer
// build) named by QUORVANE_PROGRAM.
std::string Program() {
  const char* other = std::getenv("QUORVANE_PROGRAM");
  return other != nullptr ? other : QUORVANE_BINARY;
}

// How many worksheets: QUORVANE_SOAK_WORKSHEETS (scripts/soak), else one round of every
// kind and level.
int Worksheets() {
  // Text that is no number gives 0: no worksheet runs then, and the test fails at its check for at
  // least 30.
  const char* count = std::getenv("QUORVANE_SOAK_WORKSHEETS");
  return count != nullptr ? std::atoi(count) : 30;
}

constexpr long kMemorySlackKb = 1024;

struct ProcessFigures {
  long resident_kb = 0;
  int descriptors = 0;
};

// Reads /proc, so the process must still be running: directory_iterator throws when it cannot open
// the fd folder. Without a VmRSS line resident_kb stays 0.
ProcessFigures FiguresOf(pid_t pid) {
  ProcessFigures figures;
  const std::filesystem::path proc = "/proc/" + std::to_string(pid);
  std::ifstream status(proc / "status");
  for (std::string line; std::getline(status, line);) {
    // In "VmRSS:   5120 kB" the label is six characters long; atol skips the blanks behind it and
    // stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) figures.resident_kb = std::atol(line.c_str() + 6);
  }
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(proc / "fd")) ++figures.descriptors;
  return figures;
}

// A places of 0 means that no decimal places prompt is expected. The count is text because it is
// typed as it stands, "3.5" included.
struct Worksheet {
  int menu_choice, kind, level, places;
  const char* count;
};

// One worksheet with wrong keys, function keys, pasted text and refused counts at every
// prompt, printed, and back at the menu.
bool RunRoughly(TmuxSession& session, const Worksheet& w) {
  // Bells() counts over the whole session, so the waits below are relative to this figure: with 6
  // on entry, the refused 9 must bring it to 7. They are waits for at least that many.
  const int bells = session.Bells();
  // Function keys type nothing: no bell.
  session.SendKeys({"F2", "9"});
  if (!session.WaitForBells(bells + 1)) return false;
  session.SendKeys({std::to_string(w.menu_choice)});
  if (!session.WaitForText("Roots are:")) return false;
  session.SendKeys({"8", "Right", "PageDown"});
  session.SendKeys({std::to_string(w.kind)});
  if (!session.WaitForText("Level of difficulty")) return false;
  session.SendKeys({"F10", "0"});
  if (!session.WaitForBells(bells + 2)) return false;
  session.SendKeys({std::to_string(w.level)});
  if (w.places != 0) {
    if (!session.WaitForText("Decimal places")) return false;
    session.SendKeys({"7"});
    if (!session.WaitForBells(bells + 3)) return false;
    session.SendKeys({std::to_string(w.places)});
  }
  if (!session.WaitForText("How many problems?")) return false;
  session.SendText("abc");
  session.SendKeys({"Enter"});
  if (!session.WaitForText("Redo from start")) return false;
  for (const char* refused : {"101", "7", "-4", "0.3"}) {
    session.SendText(refused);
    session.SendKeys({"Enter"});
  }
  // The blanks are part of the test: a count of 12 is typed with two before it and one behind, and
  // must still be accepted.
  session.SendText(std::string("  ") + w.count + " ");
  session.SendKeys({"Enter"});
  if (!session.WaitForText("Press SPACE BAR to print")) return false;
  session.SendKeys({"x", "F1", "Up", "Enter"});
  session.SendKeys({"Space"});
  if (!session.WaitForText("Printing out")) return false;
  session.SendKeys({"z"});
  return session.WaitForText("Press ESC to EXIT");
}

TEST(SoakEndToEnd, EveryKindOfEachWorksheetRoughlyInOneRunAllPrintSoundJobs) {
  const testing_support::TemporaryFolder temporary;
  const std::filesystem::path& folder = temporary.path();
  // The shell writes its own process number and exec then keeps that number, so the pid file names
  // the program itself.
  TmuxSession session("cd '" + folder.string() + "' && sh -c 'echo $$ > pid; exec " + Program() + "'",
                      {"ASAN_OPTIONS=detect_leaks=1", std::string("LSAN_OPTIONS=suppressions=") + QUORVANE_SOURCE_DIR +
                                                          "/tests/lsan.supp"});
  ASSERT_TRUE(session.WaitForText("Press RETURN to Continue", std::chrono::seconds(30)));
  session.SendKeys({"F4"});
  session.SendText("q");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Press ESC to EXIT"));

  std::ifstream pid_file(folder / "pid");
  pid_t pid = 0;
  ASSERT_TRUE(pid_file >> pid);
  // From the second worksheet on (the first sets up the PDF library) memory and
  // descriptors stay where they were; the AddressSanitizer build's memory grows by design.
  const bool check_memory = std::getenv("QUORVANE_PROGRAM") == nullptr;
  ProcessFigures first{}, last{};

  const char* counts[] = {"2", "4", "12", "14", "16", "18", "24", "26", "32", "34", "48", "100", "3.5", "6"};
  int run = 0;
  const int worksheets = Worksheets();
  // A round is 12 worksheets for each of the three menu choices, 36 in all, and the limit is
  // looked at only between rounds: 30 runs 36, 40 runs 72.
  while (run < worksheets) {
  for (int menu_choice = 1; menu_choice <= 3; ++menu_choice) {
    const int kinds = menu_choice == 3 ? 3 : 4;
    const int levels = menu_choice == 3 ? 3 : 5;
    for (int kind = 1; kind <= kinds; ++kind) {
      for (int repeat = 0; repeat < (menu_choice == 3 ? 4 : 3); ++repeat, ++run) {
        // Repeats 0 to 3 answer the decimal places prompt with 1, 2, 1, 2.
        const int places = menu_choice == 3 && kind == 3 ? 1 + repeat % 2 : 0;
        // Level and count follow the run number across kinds and rounds: run 17, with five levels,
        // gets level 3 and counts[3], "14".
        const Worksheet w{menu_choice, kind, 1 + (run % levels), places, counts[run % 14]};
        ASSERT_TRUE(RunRoughly(session, w)) << "worksheet " << run + 1;
        last = FiguresOf(pid);
        if (run == 0) first = last;
        EXPECT_EQ(last.descriptors, first.descriptors) << "worksheet " << run + 1;
        if (check_memory) {
          EXPECT_LE(last.resident_kb, first.resident_kb + kMemorySlackKb) << "worksheet " << run + 1;
        }
      }
    }
  }
  }
  std::printf("%d worksheets: resident %ld kB after the first, %ld kB after the last; %d descriptors\n", run,
              first.resident_kb, last.resident_kb, last.descriptors);
  ASSERT_GE(run, 30);
  session.SendKeys({"4"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0) << session.Screen();

  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "printouts")) {
    if (entry.path().extension() != ".prn") continue;
    const std::string job = ReadFile(entry.path());
    std::vector<std::string> faults;
    // A job with neither heading goes to the systems checker.
    if (job.find("LINEAR EQUATIONS") != std::string::npos) {
      faults = testing_support::CheckLinearJob(job);
    } else if (job.find("QUADRATIC EQUATIONS") != std::string::npos) {
      faults = testing_support::CheckQuadraticJob(job);
    } else {
      faults = testing_support::CheckSystemsJob(job);
    }
    EXPECT_EQ(faults, std::vector<std::string>{}) << entry.path();
    ++jobs;
  }
  EXPECT_EQ(jobs, run);
}

}  // namespace
}  // namespace quorvane::e2e
