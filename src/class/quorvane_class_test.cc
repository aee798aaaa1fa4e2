// quorvane-class as a user runs it: its files, its output and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "check/check_code.h"
#include "class/class_options.h"
#include "class/class_set.h"
#include "job_files.h"
#include "pages/printed_pages.h"
#include "platform/cp437.h"
#include "solutions/solutions.h"

namespace quorvane {
namespace {

using testing_support::ReadFile;
using testing_support::TemporaryFolder;

// The result of one command. The status stays -1 unless the command exits by itself, so a run
// killed by a signal matches none of the expected statuses.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line in `folder`, standard error kept apart.
Outcome RunIn(const std::filesystem::path& folder, const std::string& command) {
  // The file for standard error lies beside the folder and not in it, so FilesIn does not list it:
  // for a folder x/abc it is x/abc.err.
  const std::filesystem::path err = folder.parent_path() / (folder.filename().string() + ".err");
  Outcome run;
  // The shell reads the whole line, and the redirection at its end belongs to the last command in
  // it. A caller that wants the errors of several commands together puts them in braces or in one
  // sh -c. The pipe carries standard output alone.
  FILE* pipe = popen(("cd '" + folder.string() + "' && " + command + " 2>'" + err.string() + "'").c_str(), "r");
  char buffer[4096];
  // Reads to the end of the output before pclose, so the command cannot block on a full pipe.
  // Appending n bytes keeps any zero bytes in the output.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int result = pclose(pipe);
  run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  run.err = ReadFile(err);
  std::filesystem::remove(err);
  return run;
}

// The options are shell text and not an argument list, so a test quotes blanks, newlines and other
// special characters itself. QUORVANE_CLASS_TOOL names the program and is set by the build.
Outcome Class(const std::filesystem::path& folder, const std::string& options) {
  return RunIn(folder, std::string(QUORVANE_CLASS_TOOL) + " " + options);
}

// The names include those that begin with a dot, so a temporary or a lock left behind shows up in
// a comparison. A set gives them in sorted order, whatever order the folder lists them in.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A page's text lines with runs of blanks folded and empty lines left out, as a text
// extraction of a PDF can be compared.
std::vector<std::string> Folded(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream stream(page);
  for (std::string line; std::getline(stream, line);) {
    std::string folded;
    for (char c : line) {
      // A blank is kept just after a character that is not one, which drops leading blanks and
      // shortens runs: "  3   X " becomes "3 X ", and the loop below takes the last blank off.
      if (c != ' ' || (!folded.empty() && folded.back() != ' ')) folded += c;
    }
    while (!folded.empty() && folded.back() == ' ') folded.pop_back();
    if (!folded.empty()) lines.push_back(folded);
  }
  return lines;
}

// Turns the characters read from a print job into UTF-8 lines and folds them like the text of a
// PDF, so that both sides of a comparison go through the same steps.
std::vector<std::string> Folded(const PrintedPage& page) {
  std::string text;
  for (const std::u32string& line : page) text += Utf8(line) + "\n";
  return Folded(text);
}

// The PDF's pages by pdftotext -layout, folded.
std::vector<std::vector<std::string>> PdfPages(const std::filesystem::path& pdf) {
  // The final "-" sends the text to standard output, where pdftotext ends each page with a form
  // feed.
  const Outcome text = RunIn(pdf.parent_path(), "pdftotext -layout '" + pdf.string() + "' -");
  EXPECT_EQ(text.status, 0) << text.err;
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = text.out.find('\f', start)) != std::string::npos; start = end + 1) {
    // A blank page gives an empty list and is still counted, so an index here is a page number
    // less one. The tests that look for blank backs and odd pages depend on it.
    pages.push_back(Folded(text.out.substr(start, end - start)));
  }
  return pages;
}

// A row gives options and the start of the message they bring. The folder holds one file from the
// beginning, which serves the rows about an existing set and shows, by being the one name listed
// after a run, that nothing was written.
TEST(QuorvaneClass, RefusesBadOptionsInOneLineWithStatus2AndWritesNothing) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "earlier.prn") << "an earlier set";
  const std::string set = "--worksheet quadratic --roots complex --level 2 --problems 20 ";
  const std::string code = MakeCheckCode({WorksheetName::kLinear, 1, 1, 0, 2, {9, 15, 0, 0}, 7, CheckPolicy::kHints});
  std::string typo = code, swapped = code;
  // Changes the last character to one that surely differs: A becomes B, and anything else becomes
  // A.
  typo.back() = typo.back() == 'A' ? 'B' : 'A';
  // Index 4 is the first hyphen of the code, so 5 and 6 are the first two characters of its second
  // group. Were they equal, the swap would change nothing and the row would test a good code,
  // which the assertion below rules out.
  std::swap(swapped[5], swapped[6]);
  ASSERT_NE(swapped, code);
  struct Case {
    std::string options, starts;
  };
  // Rows that begin with `set` already hold good choices, so the option added is the one refused.
  // The first row repeats --roots for that reason, and the row of `set` alone lacks --out.
  const Case cases[] = {
      {set + "--roots decimal --out p3", "--roots: given twice"},
      {"--worksheet quadratic --roots cubic --level 2 --problems 20 --out p3", "--roots: 'cubic' is not"},
      {"--worksheet quadratic --roots complex --level 6 --problems 20 --out p3", "--level: '6' is not"},
      {"--worksheet quadratic --roots complex --level 2 --problems 21 --out p3", "--problems: '21' is not"},
      {set + "--versions 0 --out p3", "--versions: '0' is not"},
      {set + "--out absent/p3", "--out: there is no folder absent"},
      {set + "--out earlier", "--out: earlier.prn exists (--force overwrites it)"},
      {set + "--out p3 --seed noon", "--seed: 'noon' is not"},
      {set + "--out --force", "--out: '--force' looks like an option"},
      {set + "--out -", "--out: '-' looks like an option"},
      {set + "--out .p3", "--out: '.p3' starts with a dot"},
      {set + "--out " + std::string(230, 'n'), "--out: the name is 230 bytes long"},
      {set, "--out: missing"},
      {set + "--out p3 --method factor", "--method: goes with --solutions"},
      {set + "--out p3 --solutions --method guess", "--method: 'guess' is not a method"},
      {set + "--out p3 --solutions --method cramer", "--method: 'cramer' is not a method of the quadratic"},
      {"--worksheet systems --roots integer --level 2 --problems 20 --out p3 --solutions --method square",
       "--method: 'square' is not a method of the systems"},
      {"--worksheet linear --roots whole --level 2 --problems 20 --out p3 --solutions --method factor",
       "--method: the linear worksheet is worked one way only"},
      {set + "--out p3 --solutions --no-pdf", "--solutions: the solutions are a PDF"},
      {set + "--out earlier --solutions=yes", "--solutions: takes no value"},
      {set + "--out p3 --self-check=all", "--self-check: 'all' is not answers, hints or working"},
      {set + "--out p3 --check-url https://a.example/", "--check-url: only with --self-check or --code"},
      {set + "--out p3 --self-check --check-url ftp://a.example/", "--check-url: 'ftp://a.example/': not an http"},
      {set + "--out p3 --self-check --check-url https://a.example/#x", "--check-url: 'https://a.example/#x': has a fragment"},
      {"--code " + typo + " --out p3", "--code: '" + typo + "' has a typo"},
      {"--code " + swapped + " --out p3", "--code: '" + swapped + "' has a typo"},
      {"--code " + code + " --level 2 --out p3", "--level: not with --code, which holds it"},
      {"--code " + code, "--out: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome run = Class(folder.path(), c.options);
    EXPECT_EQ(run.status, 2);
    // rfind from position 0 finds the text at the very start or not at all, so this compares the
    // beginning of the message. The count of newlines then holds it to one line.
    EXPECT_EQ(run.err.rfind("quorvane-class: " + c.starts, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"earlier.prn"});
  }
  // The counterpart of the rows: the same choices with --force succeed over earlier.prn, so the
  // refusals above come from what the rows add or leave out and not from the set itself.
  EXPECT_EQ(Class(folder.path(), set + "--out earlier --force --no-pdf --seed 09:15:00.00").status, 0);
}

TEST(QuorvaneClass, TheSameSeedGivesTheSameFilesAndTheSummaryNamesThemAndTheSeed) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "sets");
  const std::string options =
      "--worksheet quadratic --roots complex --level 2 --problems 20 --versions 30 --seed 09:15:00.00 --out sets/p3";
  const Outcome first = Class(folder.path(), options);
  ASSERT_EQ(first.status, 0) << first.err;
  // The names keep the folder as it was given to --out, and the seed is printed in the form that
  // --seed takes.
  EXPECT_EQ(first.out, "sets/p3.prn sets/p3-worksheets.pdf sets/p3-keys.pdf seed 09:15:00.00\n");
  EXPECT_EQ(first.err, "") << "nothing on standard error when it is not a terminal";
  std::vector<std::string> contents;
  for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}) {
    // The first run's bytes are kept in memory, since the second run writes over the same three
    // names.
    contents.push_back(ReadFile(folder.path() / "sets" / name));
  }
  // The files exist by now, so the second run needs --force to be let through.
  const Outcome again = Class(folder.path(), options + " --force");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(FilesIn(folder.path() / "sets"), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}));
  int i = 0;
  for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}) {
    EXPECT_TRUE(ReadFile(folder.path() / "sets" / name) == contents[i++]) << name << " differs";
  }
  // Nor does the clock of the run come in.
  for (const char* name : {"p3-worksheets.pdf", "p3-keys.pdf"}) {
    const std::string info = RunIn(folder.path() / "sets", std::string("pdfinfo ") + name).out;
    // Looks for a line that must be there before asking that another is not: if pdfinfo failed,
    // its empty output would pass the check for CreationDate.
    EXPECT_NE(info.find("Pages:"), std::string::npos) << info;
    EXPECT_EQ(info.find("CreationDate"), std::string::npos) << info;
  }

  // Without a seed the set starts at the time of day, and says which.
  const Outcome unseeded =
      Class(folder.path(), "--worksheet linear --roots whole --level 1 --problems 2 --no-pdf --out now");
  ASSERT_EQ(unseeded.status, 0) << unseeded.err;
  // regex_match takes the whole output, so the summary has to be this one line with its newline
  // and nothing else. The digits are left open, as they come from the clock.
  EXPECT_TRUE(std::regex_match(unseeded.out, std::regex("now\\.prn seed \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\n")))
      << unseeded.out;
}

TEST(QuorvaneClass, ASetOverAnEarlierOneLeavesOnlyItsOwnFiles) {
  TemporaryFolder folder;
  const std::string set = "--worksheet linear --roots whole --level 1 --problems 2 --seed 09:15:00.00 --out p3";
  ASSERT_EQ(Class(folder.path(), set).status, 0);
  // The earlier set has a p3.prn too, so the run is refused although it would make no PDF.
  const Outcome refused = Class(folder.path(), set + " --no-pdf");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "quorvane-class: --out: p3.prn exists (--force overwrites it)\n");
  std::filesystem::remove(folder.path() / "p3.prn");
  // With p3.prn gone, no file this run would write exists. It is refused all the same, because the
  // PDFs still there would be taken for part of the new set.
  EXPECT_EQ(Class(folder.path(), set + " --no-pdf").status, 2) << "the earlier PDFs beside new raw jobs";
  const Outcome raw = Class(folder.path(), set + " --no-pdf --force");
  ASSERT_EQ(raw.status, 0) << raw.err;
  // With --force the earlier PDFs are removed as well, although the new set has none to put in
  // their place.
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"p3.prn"});
}

// A small file system of its own fills part way through a --force run over an earlier set
// with solutions: the run fails, and every earlier file is as it was.
TEST(QuorvaneClass, AForcedRunThatFillsTheDiskLeavesTheEarlierSetWhole) {
  TemporaryFolder folder;
  // A trial of what the loop below needs. unshare -rm gives the shell a user and mount namespace
  // of its own, where it may mount, and the mount ends with that shell, so just the empty folder
  // `small` is left.
  const Outcome mounting =
      RunIn(folder.path(), "mkdir small && unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs small'");
  if (mounting.status != 0) {
    GTEST_SKIP() << "cannot mount a small file system here (unshare -rm, mount): " << mounting.err;
  }
  // The number of versions is left out, so that one text serves the earlier set of 3, the measured
  // set of 12 and the forced runs.
  const std::string set = std::string(QUORVANE_CLASS_TOOL) +
                          " --worksheet systems --roots fractional --level 2 --problems 40 --seed 10:00:00.00"
                          " --paper a4 --out p3";
  // The order counts: the output of ls -A is compared with these names as one string.
  const std::vector<std::string> earlier_files = {"p3-keys.pdf", "p3-solutions.pdf", "p3-worksheets.pdf", "p3.prn"};
  std::filesystem::create_directories(folder.path() / "earlier");
  std::filesystem::create_directories(folder.path() / "new");
  ASSERT_EQ(RunIn(folder.path() / "earlier", set + " --versions 3 --solutions").status, 0);
  // Made in a folder with enough room, to learn how much the 12 versions take. The forced runs
  // below use the same options and seed, so they need the same space.
  ASSERT_EQ(RunIn(folder.path() / "new", set + " --versions 12").status, 0);
  // tmpfs counts whole pages of its files.
  const auto page = static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
  const auto pages = [page](const std::filesystem::path& where) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(where)) {
      // Rounds a file up to whole pages: with pages of 4096 bytes, 5000 bytes count as (5000 +
      // 4095) / 4096 = 2 pages, or 8192, and a file of exactly 4096 stays at one.
      bytes += (entry.file_size() + page - 1) / page * page;
    }
    return bytes;
  };
  const std::uintmax_t earlier = pages(folder.path() / "earlier"), needed = pages(folder.path() / "new");
  std::string compare;
  for (const std::string& name : earlier_files) {
    // A file that is as it was adds no output, so the expected text has no lines for this step and
    // one "differs" is enough to fail the test.
    compare += "cmp -s " + name + " ../earlier/" + name + " || echo " + name + " differs; ";
  }
  std::string listed = "status 1\n";
  for (const std::string& name : earlier_files) listed += name + "\n";
  // Room for a tenth of the new set, and on to all of it but a page.
  for (const std::uintmax_t room : {needed / 10, needed * 3 / 10, needed / 2, needed * 6 / 10, needed * 7 / 10,
                                    needed * 9 / 10, needed - page}) {
    SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(needed) + " bytes");
    // Rounds down to whole pages before turning into KiB, so the disk is not larger than asked.
    // With pages of 4096, earlier files of 40960 bytes and room for 10000 give 50960 / 4096 = 12
    // pages, or 48 KiB.
    const std::uintmax_t size = (earlier + room) / page * page / 1024;  // KiB
    // Everything happens in one shell, since the mount is seen only there: the earlier set is
    // copied in, the forced run fills the disk, and the listing and the comparisons follow before
    // the shell ends. The status is printed, as the shell's own would be that of the last command.
    const Outcome run =
        RunIn(folder.path(), "unshare -rm sh -c 'mount -t tmpfs -o size=" + std::to_string(size) +
                                 "k tmpfs small && cp earlier/* small && cd small && " + set +
                                 " --versions 12 --force; echo status $?; ls -A; " + compare + "'");
    EXPECT_EQ(run.out, listed) << "no file of the earlier set differs, none is added";
    // A copy that failed could also give status 1. This message shows that the tool itself was
    // started and stopped while writing.
    EXPECT_EQ(run.err.rfind("quorvane-class: writing p3", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(": No space left on device\n"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(QuorvaneClass, AFolderWhereAFileOfTheSetGoesIsRefusedBeforeAnythingIsWritten) {
  TemporaryFolder folder;
  const std::string set = "--worksheet linear --roots whole --level 1 --problems 2 --seed 09:15:00.00 --out p3";
  ASSERT_EQ(Class(folder.path(), set).status, 0);
  // The added words differ from anything a run writes, so the comparison at the end shows whether
  // p3.prn was replaced, even by a set from the same seed.
  std::ofstream(folder.path() / "p3.prn", std::ios::app) << "edited by hand";
  const std::string edited = ReadFile(folder.path() / "p3.prn");
  std::filesystem::remove(folder.path() / "p3-keys.pdf");
  // The folder takes the place of a file that comes late in the set, behind the raw jobs and the
  // worksheets. A check made just before writing that file would come after the others had been
  // written.
  std::filesystem::create_directory(folder.path() / "p3-keys.pdf");
  const Outcome run = Class(folder.path(), set + " --versions 3 --force");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "quorvane-class: --out: p3-keys.pdf is a folder, which no file of the set replaces\n");
  EXPECT_TRUE(ReadFile(folder.path() / "p3.prn") == edited) << "the earlier raw jobs are not as they were";
  // The names are those from before the run, p3-keys.pdf now being the folder, and no temporary or
  // lock has been added.
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}));
}

// Its temporaries and its lock fit a file name too.
TEST(QuorvaneClass, TheLongestNameMakesItsSet) {
  TemporaryFolder folder;
  // Takes the limit from the same function the program's help is checked against, so the test
  // follows if the limit changes.
  const std::string name(LongestSetName(), 'n');
  const Outcome run = Class(folder.path(), "--worksheet linear --roots whole --level 1 --problems 2 --out " + name);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(FilesIn(folder.path()),
            (std::set<std::string>{name + ".prn", name + "-worksheets.pdf", name + "-keys.pdf"}));
}

TEST(QuorvaneClass, ASecondRunForTheSameNameFailsOrWithForceWaitsAndReplacesTheWholeSet) {
  TemporaryFolder folder, alone;
  const std::string big =
      " --worksheet systems --roots decimal --places 2 --level 3 --problems 100 --versions 300 --seed 11:00:00.00";
  const std::string small = " --worksheet linear --roots whole --level 1 --problems 2 --seed 09:15:00.00";
  // The first run holds the name until its set is made; the other starts once the first
  // writes its temporaries.
  const auto both = [&](const std::string& second) {
    // The first run goes to the background with its summary thrown away, so the output holds the
    // second run's lines alone. The loop looks for a temporary of p3.prn up to 1000 times, 0.01 s
    // apart. The braces send the errors of both runs to one place, and `wait` keeps the shell
    // until the first run has ended, so the files can be looked at afterwards.
    return RunIn(folder.path(), "{ " + std::string(QUORVANE_CLASS_TOOL) + big + " --out p3 >/dev/null & " +
                                    "for i in $(seq 1000); do ls -a | grep -q '^[.]p3[.]prn[.]' && break; "
                                    "sleep 0.01; done; " +
                                    QUORVANE_CLASS_TOOL + small + " --out p3" + second +
                                    "; echo \"status $?\"; wait; }");
  };
  const Outcome refused = both("");
  // Status 1 and not 2: the options are good, and the run fails because of what another is doing.
  // The first run is not disturbed and completes its three files.
  EXPECT_EQ(refused.out, "status 1\n");
  EXPECT_EQ(refused.err, "quorvane-class: p3: another quorvane-class is making a set of this name now (--force "
                         "waits for it, then replaces its set)\n");
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}));

  // Starts again from an empty folder, since the first run of the next pair has no --force and
  // would be refused over the set just made.
  std::filesystem::remove_all(folder.path());
  std::filesystem::create_directory(folder.path());
  const Outcome forced = both(" --force");
  // The second run waited for the larger set and then replaced it, so its summary comes before its
  // status 0.
  EXPECT_EQ(forced.out, "p3.prn p3-worksheets.pdf p3-keys.pdf seed 09:15:00.00\nstatus 0\n") << forced.err;
  // The same small set made where nothing else runs gives the names and bytes to expect. A file
  // left from the larger set would differ in one or the other.
  ASSERT_EQ(Class(alone.path(), small + " --out p3").status, 0);
  EXPECT_EQ(FilesIn(folder.path()), FilesIn(alone.path()));
  for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}) {
    EXPECT_TRUE(ReadFile(folder.path() / name) == ReadFile(alone.path() / name)) << name << " is not the forced set's";
  }
}

TEST(QuorvaneClass, WithForceItSaysWhoItWaitsForAndGivesUpAfterWait) {
  TemporaryFolder folder;
  // Forks and does not use RunIn, because the test has to signal the tool and know its pid: execl
  // keeps the child's pid, while popen would give a shell in between.
  const pid_t first = fork();
  if (first == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    execl(QUORVANE_CLASS_TOOL, QUORVANE_CLASS_TOOL, "--worksheet", "systems", "--roots", "decimal", "--places", "2",
          "--level", "3", "--problems", "100", "--versions", "999", "--seed", "11:00:00.00", "--out", "p3",
          static_cast<char*>(nullptr));
    // Reached if execl fails. _exit ends the child without running the exit handlers and buffers
    // it shares with the test program; 127 is what shells use for a command that cannot be run.
    _exit(127);
  }
  // Stopped once it writes, as a run stopped with Ctrl-Z is.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FilesIn(folder.path()).size() < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // Four entries are the temporaries of three files and the lock. The stopped process still exists
  // and holds its lock but does not go on, so the wait of one second below must run out.
  kill(first, SIGSTOP);
  const Outcome second = Class(folder.path(), "--worksheet linear --roots whole --level 1 --problems 2 --out p3 "
                                              "--force --wait 1");
  // SIGKILL ends a stopped process too, without a SIGCONT first, and waitpid then collects it, so
  // no process outlives the test.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  const std::string pid = std::to_string(first);
  EXPECT_EQ(second.status, 1);
  // The whole of standard error: the line said when the wait begins, then the failure a second
  // later, both with the pid of the run that holds the name.
  EXPECT_EQ(second.err, "waiting for another quorvane-class making p3 (pid " + pid +
                            ")\u2026\nquorvane-class: p3: another quorvane-class (pid " + pid +
                            ") is still making a set of this name after 1 s (--wait SECONDS waits longer)\n");
  EXPECT_EQ(second.out, "");
}

// The page offers this line to make its set again; a shell runs it as it stands.
TEST(QuorvaneClass, TheCommandLineOfASetMakesItThroughAShell) {
  TemporaryFolder folder;
  // The command line is run with the tool's folder at the head of PATH, so the tool is found by
  // its plain name and ahead of another of that name.
  const std::string tools = std::filesystem::path(QUORVANE_CLASS_TOOL).parent_path().string();
  // Left unquoted, these would be split at a blank, end the command, run a command, open a
  // quotation or expand to file names. A file with exactly the given name shows that the shell
  // took the name as one plain word.
  for (const char* name : {"Period 3", "a;b", "$(id)", "it's", "`touch x` && *"}) {
    SCOPED_TRACE(name);
    ClassOptions options;
    options.set = {WorksheetName::kQuadratic, 4, 2, 0, 20, 3, {9, 15, 0, 0}};
    // Says that the seed was given. Without it, MakeSet would put the clock's time in its place,
    // and the jobs compared below would be those of another reading.
    options.seeded = true;
    options.paper = PaperChoice::kA4;
    options.out = name;
    options.pdf = false;
    const Outcome run = RunIn(folder.path(), "PATH='" + tools + "':\"$PATH\" " + ClassCommandLine(options));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{std::string(name) + ".prn"});
    std::string jobs;
    // The raw file is the jobs of the versions one after the other with nothing between them, so
    // joining them here gives its bytes.
    MakeClassSet(options.set, [&](const ClassVersion& version) { jobs += version.job; });
    EXPECT_TRUE(ReadFile(folder.path() / (std::string(name) + ".prn")) == jobs);
    // The listing is compared for one file at a time, so the folder has to be empty for the next
    // name.
    std::filesystem::remove(folder.path() / (std::string(name) + ".prn"));
  }
}

// A newline in the name is quoted as the command line quotes it, so the summary stays one
// line that a shell takes back.
TEST(QuorvaneClass, TheSummaryQuotesANameAsTheCommandLineDoes) {
  TemporaryFolder folder;
  const std::string set = "--worksheet linear --roots whole --level 1 --problems 2 --seed 09:15:00.00 --no-pdf";
  // The C++ string puts a real newline between the single quotes, so the tool gets a name of two
  // lines.
  const Outcome run = Class(folder.path(), set + " --out 'two\nlines'");
  ASSERT_EQ(run.status, 0) << run.err;
  // The name is written as three quoted pieces that join into one word: the part before the
  // newline, the newline as a backslash and n, and the part after it.
  EXPECT_EQ(run.out, "'two'$'\\n''lines.prn' seed 09:15:00.00\n");
  // Cuts the line at " seed", which is possible because the name itself does not contain it.
  const std::string word = run.out.substr(0, run.out.find(" seed"));
  // The $'...' form is one that bash knows and the shell behind popen may not, so the word goes to
  // bash. Inside double quotes that outer shell leaves it as it is. On the other side printf
  // builds the name with a real newline, and cmp compares what the two names lead to.
  const Outcome taken_back =
      RunIn(folder.path(), "bash -c \"cat -- " + word + "\" | cmp -s - \"$(printf 'two\\nlines.prn')\" && echo same");
  EXPECT_EQ(taken_back.out, "same\n") << "bash takes the word back as the file's name";
}

// A message that names what was given keeps to one line, a newline in it quoted as the
// summary quotes it.
TEST(QuorvaneClass, AMessageNamingANameWithANewlineIsOneLine) {
  TemporaryFolder folder;
  // Each of the four entries serves one row: a folder where the raw jobs would go, a folder with
  // the set's own name, a file of an earlier set, and a folder where the lock would be made.
  std::filesystem::create_directory(folder.path() / "in\nway.prn");
  std::filesystem::create_directory(folder.path() / "a\nfolder");
  std::ofstream(folder.path() / "ta\nken.prn") << "an earlier set";
  std::filesystem::create_directory(folder.path() / ".lo\nck.lock");
  const std::string set = "--worksheet linear --roots whole --level 1 --problems 2 --no-pdf ";
  struct Case {
    std::string options;
    // The status is part of the row because one differs: the lock is tried after the options have
    // been accepted, so its failure is no usage error and gives 1.
    int status;
    std::string said;
  };
  const Case cases[] = {
      {set + "--out 'in\nway'", 2, "--out: 'in'$'\\n''way.prn' is a folder, which no file of the set replaces"},
      {set + "--out 'a\nfolder'", 2, "--out: 'a'$'\\n''folder' names a folder, not the set's files"},
      {set + "--out 'ta\nken'", 2, "--out: 'ta'$'\\n''ken.prn' exists (--force overwrites it)"},
      {set + "--out 'no\nne/p'", 2, "--out: there is no folder 'no'$'\\n''ne'"},
      {set + "--out '-x\ny'", 2, "--out: '-x'$'\\n''y' looks like an option, not a value (see --help)"},
      {set + "--out p '--a\nb'", 2, "'--a'$'\\n''b': no such option (see --help)"},
      {set + "--out 'lo\nck'", 1, "locking '.lo'$'\\n''ck.lock': not a file, which a lock needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const Outcome run = Class(folder.path(), c.options);
    EXPECT_EQ(run.status, c.status);
    // Compares the whole message with its one newline at the end, so a newline from the name that
    // came through unquoted would show as a difference.
    EXPECT_EQ(run.err, "quorvane-class: " + c.said + "\n");
  }
}

TEST(QuorvaneClass, WorksheetsAndKeysGoToTheirOwnPdfPageForPage) {
  struct Case {
    ClassSetChoices choices;
    std::string options;
    // Written out by hand in the rows, as a check on the lists built below. Three linear versions
    // take 3 + 1 + 3 + 1 + 3 = 11 worksheet pages, the last having no blank after it.
    std::size_t worksheet_pages, key_pages;
  };
  // 34 linear problems print 3 worksheet pages (so each version but the last gets a
  // blank page) and 2 key pages; 24 quadratic problems a key page and an empty one.
  const Case cases[] = {
      {{WorksheetName::kLinear, 3, 2, 0, 34, 3, {10, 0, 0, 0}},
       "--worksheet linear --roots fractional --level 2 --problems 34 --versions 3 --seed 10:00:00.00",
       3 + 1 + 3 + 1 + 3, 3 * 2},
      {{WorksheetName::kQuadratic, 1, 1, 0, 24, 2, {10, 0, 0, 0}},
       "--worksheet quadratic --roots whole --level 1 --problems 24 --versions 2 --seed 10:00:00.00", 2 * 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TemporaryFolder folder;
    const Outcome run = Class(folder.path(), c.options + " --paper a4 --out p");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> worksheets, keys;
    std::string jobs;
    // Builds the expected pages from the print jobs themselves: the same choices are made again
    // here, each job is read back into pages, and the pages are shared out between the two lists.
    MakeClassSet(c.choices, [&](const ClassVersion& version) {
      jobs += version.job;
      const std::vector<PrintedPage> pages = ReadPrintedPages(version.job);
      // Each page of a job ends with a form feed, so those in the worksheet part tell how many of
      // the job's pages are worksheets. The rest are keys.
      const auto worksheet_pages = static_cast<std::size_t>(
          std::count(version.worksheet().begin(), version.worksheet().end(), '\f'));
      // Done before a version is added and not after, so the last gets no blank. With 3 pages a
      // version, the list grows from 3 to 4, to 7, to 8 and ends at 11.
      if (!worksheets.empty() && worksheets.size() % 2 == 1) worksheets.emplace_back();
      for (std::size_t page = 0; page < pages.size(); ++page) {
        (page < worksheet_pages ? worksheets : keys).push_back(Folded(pages[page]));
      }
      // Takes off an empty last page, as the quadratic case has, so its two versions give 2 key
      // pages and not 4.
      if (keys.back().empty()) keys.pop_back();
    });
    EXPECT_TRUE(ReadFile(folder.path() / "p.prn") == jobs);
    // Holds the expected lists to the counts of the row. Were the lists and the PDFs wrong in the
    // same way, the comparison of the two alone would not show it.
    EXPECT_EQ(worksheets.size(), c.worksheet_pages);
    EXPECT_EQ(keys.size(), c.key_pages);
    EXPECT_EQ(PdfPages(folder.path() / "p-worksheets.pdf"), worksheets);
    EXPECT_EQ(PdfPages(folder.path() / "p-keys.pdf"), keys);
    for (const auto& page : keys) EXPECT_FALSE(page.empty());
    const std::string title = c.choices.worksheet == WorksheetName::kLinear ? "LINEAR EQUATIONS - FRACTIONAL ROOTS"
                                                                             : "QUADRATIC EQUATIONS - WHOLE ROOTS";
    EXPECT_NE(RunIn(folder.path(), "pdfinfo p-keys.pdf").out.find("Title:           " + title + ", answer keys\n"),
              std::string::npos);
  }
}

TEST(QuorvaneClass, TheSolutionsHoldEveryVersionsWorkedSolutionsInTheOrderOfTheKeys) {
  struct Case {
    ClassSetChoices choices;
    std::string options;
    // What the options ask for, given to WorkedSolutionsJob when the expected pages are made.
    // kDefault goes with the rows that have no --method.
    SolutionMethod method;
    std::string title;
  };
  const Case cases[] = {
      {{WorksheetName::kQuadratic, 3, 2, 0, 20, 3, {10, 0, 0, 0}},
       "--worksheet quadratic --roots fractional --level 2 --problems 20 --versions 3 --seed 10:00:00.00"
       " --method formula",
       SolutionMethod::kFormula, "QUADRATIC EQUATIONS - FRACTIONAL ROOTS, worked solutions"},
      {{WorksheetName::kSystems, 2, 2, 0, 12, 2, {10, 0, 0, 0}},
       "--worksheet systems --roots fractional --level 2 --problems 12 --versions 2 --seed 10:00:00.00",
       SolutionMethod::kDefault, "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS, worked solutions"},
      {{WorksheetName::kLinear, 4, 3, 0, 34, 2, {10, 0, 0, 0}},
       "--worksheet linear --roots decimal --level 3 --problems 34 --versions 2 --seed 10:00:00.00",
       SolutionMethod::kDefault, "LINEAR EQUATIONS - DECIMAL ROOTS, worked solutions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TemporaryFolder with, without;
    const Outcome run = Class(with.path(), c.options + " --solutions --paper a4 --out p");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "p.prn p-worksheets.pdf p-keys.pdf p-solutions.pdf seed 10:00:00.00\n");
    std::vector<std::vector<std::string>> solutions;
    MakeClassSet(c.choices, [&](const ClassVersion& version) {
      // Each version from a new sheet, as the worksheets: a blank back after an odd page.
      if (solutions.size() % 2 == 1) solutions.emplace_back();
      // The solutions are worked from the bytes of the job and not from the choices, then read
      // back into pages in the same way as the worksheets.
      for (const PrintedPage& page : ReadPrintedPages(WorkedSolutionsJob(version.job, c.method))) {
        // Pages without text are left out, so the one kind of empty page in the list is the blank
        // back added above.
        if (!Folded(page).empty()) solutions.push_back(Folded(page));
      }
    });
    EXPECT_EQ(PdfPages(with.path() / "p-solutions.pdf"), solutions);
    EXPECT_NE(RunIn(with.path(), "pdfinfo p-solutions.pdf").out.find("Title:           " + c.title + "\n"),
              std::string::npos);

    // The set's other files are as they are without solutions.
    const std::string plain = c.options.substr(0, c.options.find(" --method"));
    // --method has been cut off because it is refused without --solutions. In the rows that do not
    // have it, find gives npos and substr keeps the whole text.
    ASSERT_EQ(Class(without.path(), plain + " --paper a4 --out p").status, 0);
    for (const char* name : {"p.prn", "p-worksheets.pdf", "p-keys.pdf"}) {
      EXPECT_TRUE(ReadFile(with.path() / name) == ReadFile(without.path() / name)) << name << " differs";
    }
  }
}

// --large-print adds every version's worksheet in large print (and with --solutions their
// solutions), each version from an odd page, tagged, named on the summary line; the
// longer names shorten the longest name the set takes.
TEST(QuorvaneClass, LargePrintAddsTheWorksheetsAndSolutionsEachVersionFromAnOddPage) {
  TemporaryFolder folder;
  // Shared by the three runs below: one that succeeds and two that are refused.
  const std::string set = "--worksheet quadratic --roots complex --level 2 --problems 20 --versions 3 --seed 09:15:00.00";
  const Outcome run = Class(folder.path(), set + " --solutions --large-print --out p3");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "p3.prn p3-worksheets.pdf p3-keys.pdf p3-solutions.pdf p3-large-print.pdf p3-solutions-large-print.pdf"
            " seed 09:15:00.00\n");
  for (const char* name : {"p3-large-print.pdf", "p3-solutions-large-print.pdf"}) {
    SCOPED_TRACE(name);
    // A program named by the build checks the file's tagging and says by its status whether it
    // passes.
    const Outcome checked = RunIn(folder.path(), std::string(QUORVANE_TAGGED_PDF_CHECK) + " " + name);
    EXPECT_EQ(checked.status, 0) << checked.err;
    const std::string text = RunIn(folder.path(), std::string("pdftotext -layout ") + name + " -").out;
    std::vector<std::string> pages;
    // Cuts the text at form feeds as PdfPages does, but leaves the blanks as they are, which is
    // why the pattern below allows several before the number.
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
      pages.push_back(text.substr(start, end - start));
    }
    // A version begins where the sheet number changes.
    int versions = 0;
    std::string sheet;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      std::smatch number;
      // A page that shows no sheet number, such as a blank back, belongs to the version before it
      // and does not start a new one.
      if (!std::regex_search(pages[page], number, std::regex("SHEET # +([0-9]+)"))) continue;
      if (number[1] == sheet) continue;
      sheet = number[1];
      ++versions;
      // The index counts from 0, so an even index is an odd page: a version found at index 4
      // begins on page 5.
      EXPECT_EQ(page % 2, 0u) << "a version begins on page " << page + 1;
    }
    // Asked for as well, since the check of the pages would pass if no sheet number were found.
    EXPECT_EQ(versions, 3);
  }
  // Large print is a PDF, so it cannot be had together with --no-pdf.
  EXPECT_EQ(Class(folder.path(), set + " --large-print --no-pdf --out raw").status, 2);
  // One byte over the 218 that the message gives for a set with solutions in large print.
  const Outcome long_name = Class(folder.path(), set + " --solutions --large-print --out " + std::string(219, 'n'));
  EXPECT_EQ(long_name.status, 2);
  EXPECT_NE(long_name.err.find("218 at most, for NAME-solutions-large-print.pdf"), std::string::npos) << long_name.err;
}

TEST(QuorvaneClass, AFailureWhileWritingLeavesNoFileOfTheSet) {
  // A limit of 512-byte blocks on a file's size fails the writes as a full disk would:
  // the raw jobs (about 1300 bytes), then a PDF (about 9000).
  for (const char* blocks : {"1", "8"}) {
    SCOPED_TRACE(blocks);
    TemporaryFolder folder;
    // With the signal ignored, a write past the limit fails with an error and does not kill the
    // process, and an ignored signal stays ignored through exec. One block stops the raw jobs at
    // 512 bytes; 8 blocks are 4096 bytes, which lets the raw jobs through and stops a PDF.
    const Outcome run = RunIn(folder.path(), std::string("trap '' XFSZ; ulimit -f ") + blocks + "; exec " +
                                             QUORVANE_CLASS_TOOL +
                                             " --worksheet linear --roots whole --level 1 --problems 2"
                                             " --versions 2 --seed 11:00:00.00 --out p");
    EXPECT_EQ(run.status, 1);
    // Says which step failed without naming the file, as the two limits stop the run at different
    // ones.
    EXPECT_EQ(run.err.rfind("quorvane-class: writing p", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
    // Compared with the empty set, dot names included, so neither a finished file, a temporary nor
    // the lock may remain.
    EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});
  }
}

TEST(QuorvaneClass, APaperThatCannotBeUsedFailsTheSetAndLeavesNothing) {
  // Too small for the page fails the set; a name libpaper does not know is refused at
  // the start, as a usage error; an empty PAPERSIZE is no setting.
  const struct {
    const char* paper;
    int status;
    // The start of the message, as its rest is not compared. For the row that succeeds it is
    // empty, which any text begins with, so there the count of newlines is what asks for silence.
    const char* said;
  } cases[] = {
      {"a10", 1, "quorvane-class: "},
      {"nosuch", 2, "quorvane-class: PAPERSIZE=nosuch is not a paper size libpaper knows; "},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper);
    TemporaryFolder folder;
    // Written before the command, the setting holds for that command alone and does not reach the
    // test program or the next row.
    const Outcome run = RunIn(folder.path(), std::string("PAPERSIZE=") + c.paper + " " + QUORVANE_CLASS_TOOL +
                                                 " --worksheet linear --roots whole --level 1 --problems 2 --out p");
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.status == 0 ? 0 : 1) << run.err;
    if (c.status != 0) {
      EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});
    }
  }
  TemporaryFolder folder;
  // The system's paper is looked up where the choice is left to the system, so with --paper a4 the
  // unknown name is not read and the set is made.
  const Outcome with_a4 = RunIn(folder.path(), std::string("PAPERSIZE=nosuch ") + QUORVANE_CLASS_TOOL +
                                                   " --worksheet linear --roots whole --level 1 --problems 2 --out p"
                                                   " --paper a4");
  EXPECT_EQ(with_a4.status, 0) << "the system's paper is not read where another is chosen: " << with_a4.err;
}

TEST(QuorvaneClass, AStopBySignalLeavesNoFileOfTheSetAndAnIgnoredSignalStaysIgnored) {
  struct Case {
    int signal_number;
    bool ignored;  // from the start, as nohup ignores SIGHUP
  };
  // One signal that stops the run and one that it was started to ignore. The second shows that the
  // handlers are not put over a signal that was already ignored.
  for (const Case c : {Case{SIGTERM, false}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(c.signal_number);
    TemporaryFolder folder;
    const pid_t child = fork();
    if (child == 0) {
      // Set in the child before execl, because an ignored signal stays ignored in the new program,
      // while a handler would not be carried over.
      if (c.ignored) std::signal(c.signal_number, SIG_IGN);
      if (chdir(folder.path().c_str()) != 0) _exit(127);
      // 999 versions of 100 problems make a run long enough to be met while it is still writing.
      execl(QUORVANE_CLASS_TOOL, QUORVANE_CLASS_TOOL, "--worksheet", "systems", "--roots", "decimal", "--places", "2",
            "--level", "3", "--problems", "100", "--versions", "999", "--seed", "11:00:00.00", "--out", "p",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Signalled once it is writing: when its temporaries are there, beside its lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits by looking at the folder and not for a fixed time, and gives up after ten seconds so
    // that a run that fails early does not hang the test.
    while (FilesIn(folder.path()).size() < 4 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    // Without this check, a signal sent before the files were there would leave an empty folder
    // too and seem to pass.
    EXPECT_EQ(FilesIn(folder.path()).size(), 4u) << "the set's temporaries never appeared";
    kill(child, c.signal_number);
    int status = 0;
    waitpid(child, &status, 0);
    if (c.ignored) {
      // The ignored signal changes nothing: the run goes on through its versions and leaves a
      // complete set.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p.prn", "p-worksheets.pdf", "p-keys.pdf"}));
    } else {
      // The process has to end by the signal itself and not by an exit status, so that a shell or
      // script that started it can tell it was stopped.
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
      EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});
    }
  }
}

TEST(QuorvaneClass, TheNextRunOfTheNameRemovesWhatARunStoppedBySigkillLeft) {
  TemporaryFolder folder;
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    // --solutions adds a fourth file, so there is a temporary of each of the four kinds to be
    // removed.
    execl(QUORVANE_CLASS_TOOL, QUORVANE_CLASS_TOOL, "--worksheet", "systems", "--roots", "decimal", "--places", "2",
          "--level", "3", "--problems", "100", "--versions", "999", "--seed", "11:00:00.00", "--solutions", "--out",
          "p", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (FilesIn(folder.path()).size() < 5 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // SIGKILL cannot be caught, so no handler runs and the files stay as they were at that moment.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(FilesIn(folder.path()).size(), 5u) << "its four temporaries and its lock";
  // Two names close to those of the leftovers: one of the same set but not of the temporaries'
  // form, the other of that form but for a set called q. Both have to survive.
  std::ofstream(folder.path() / ".p.prn.old") << "not of its pattern";
  std::ofstream(folder.path() / ".q.prn.quorvane-AbCd12") << "of another name's";
  // The lock left behind does not stop this run, although it has no --force: the process that held
  // it is gone.
  const Outcome next = Class(folder.path(), "--worksheet linear --roots whole --level 1 --problems 2 --out p");
  ASSERT_EQ(next.status, 0) << next.err;
  // The new set is without solutions, so their temporary is removed as a leftover and not because
  // a new file took its place.
  EXPECT_EQ(FilesIn(folder.path()),
            (std::set<std::string>{"p.prn", "p-worksheets.pdf", "p-keys.pdf", ".p.prn.old", ".q.prn.quorvane-AbCd12"}));
}

// A check code printed on a set's worksheets, and its page from 1.
struct PrintedCheckCode {
  int page;
  std::string code;
};

// The check codes printed on a set's worksheets, in order, by a text extraction of the PDF.
std::vector<PrintedCheckCode> PrintedCheckCodesByPage(const std::filesystem::path& pdf) {
  std::vector<PrintedCheckCode> codes;
  // The code stands in groups of 4, 4 and 3 characters. The brackets capture it without the words
  // before it, so it can be given to --code as found.
  const std::regex code("Check code: ([0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{3})");
  const std::vector<std::vector<std::string>> pages = PdfPages(pdf);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (const std::string& line : pages[page]) {
      std::smatch found;
      // The index counts from 0 and blank pages are in the list, so one more than the index is the
      // page number that pdftoppm takes.
      if (std::regex_search(line, found, code)) codes.push_back({static_cast<int>(page) + 1, found[1]});
    }
  }
  return codes;
}

// For the tests that ask which codes are printed and not where.
std::vector<std::string> PrintedCheckCodes(const std::filesystem::path& pdf) {
  std::vector<std::string> codes;
  for (const PrintedCheckCode& printed : PrintedCheckCodesByPage(pdf)) codes.push_back(printed.code);
  return codes;
}

TEST(QuorvaneClass, EachVersionsCheckCodeRebuildsItByteForByte) {
  TemporaryFolder folder;
  // One set for each worksheet, with the three things a self-check can show: answers, the default
  // of --self-check alone, and working.
  for (const std::string set : {"--worksheet linear --roots decimal --level 3 --problems 16 --self-check answers",
                                "--worksheet quadratic --roots complex --level 2 --problems 8 --self-check",
                                "--worksheet systems --roots decimal --places 1 --level 2 --problems 12 --self-check working"}) {
    SCOPED_TRACE(set);
    // The seed lies two hundredths before midnight, so codes for readings on both sides of it are
    // tried. --force is needed from the second round on, when p3 exists.
    const Outcome made = Class(folder.path(), set + " --versions 5 --seed 23:59:59.98 --paper letter --out p3 --force");
    ASSERT_EQ(made.status, 0) << made.err;
    // A check code changes the worksheets' PDF only.
    const std::string without = set.substr(0, set.find(" --self-check"));
    // The same set without the option, cut off at its name. The raw jobs must come out the same,
    // as the code is printed in the PDF and not in the jobs.
    ASSERT_EQ(Class(folder.path(), without + " --versions 5 --seed 23:59:59.98 --no-pdf --out plain --force").status, 0);
    EXPECT_TRUE(ReadFile(folder.path() / "plain.prn") == ReadFile(folder.path() / "p3.prn"));
    const std::vector<std::string> codes = PrintedCheckCodes(folder.path() / "p3-worksheets.pdf");
    ASSERT_EQ(codes.size(), 5u);
    std::string rebuilt;
    for (const std::string& code : codes) {
      // The code replaces the worksheet, its choices and the seed, so just the output, the paper
      // and the extras are given beside it.
      const Outcome one = Class(folder.path(), "--code " + code + " --out one --paper letter --solutions --force");
      ASSERT_EQ(one.status, 0) << one.err;
      // The rebuilt version prints the code it was made from, so a sheet made again can be made
      // again in turn.
      EXPECT_EQ(PrintedCheckCodes(folder.path() / "one-worksheets.pdf"), std::vector<std::string>{code});
      EXPECT_TRUE(std::filesystem::exists(folder.path() / "one-solutions.pdf"));
      rebuilt += ReadFile(folder.path() / "one.prn");
    }
    // The five single jobs joined in the order of their codes have to be the bytes of the whole
    // set, which also shows that the codes are printed in the order of the versions.
    EXPECT_TRUE(rebuilt == ReadFile(folder.path() / "p3.prn"));
  }
}

TEST(QuorvaneClass, TheQrCodeBesideTheCheckCodeHoldsTheUrlWithTheCodeReadableAtLowResolution) {
  TemporaryFolder folder;
  const std::string url = "https://school.example/quorvane/";
  // Rows with few and with many problems, on two paper sizes, so the code is tried on pages filled
  // to different degrees.
  for (const char* set : {"--worksheet quadratic --roots fractional --level 3 --problems 20",
                          "--worksheet linear --roots decimal --level 5 --problems 100",
                          "--worksheet systems --roots decimal --places 2 --level 3 --problems 2"}) {
    for (const char* paper : {"a4", "letter"}) {
      SCOPED_TRACE(std::string(set) + " on " + paper);
      const Outcome made = Class(folder.path(), std::string(set) + " --versions 2 --seed 09:15:00.00 --self-check" +
                                                    " --check-url " + url + " --paper " + paper + " --out p3 --force");
      ASSERT_EQ(made.status, 0) << made.err;
      const std::vector<PrintedCheckCode> codes = PrintedCheckCodesByPage(folder.path() / "p3-worksheets.pdf");
      ASSERT_EQ(codes.size(), 2u);
      // Each version starts on a sheet of its own, its code on its first page.
      EXPECT_EQ(codes[0].page, 1);
      // Where the second version begins depends on how many pages the first takes. That its page
      // is odd is what puts it on the front of a sheet.
      EXPECT_EQ(codes[1].page % 2, 1);
      // 72 dpi is about what a phone's camera makes of the page at arm's length.
      for (const PrintedCheckCode& printed : codes) {
        for (const int dpi : {150, 72}) {
          SCOPED_TRACE(std::to_string(dpi) + " dpi, page " + std::to_string(printed.page));
          const std::string page = std::to_string(printed.page);
          // Renders the one page that holds the code to page.png, since -singlefile adds no page
          // number to the name, and has zbarimg read it. With --raw it prints the content of the
          // code alone.
          const Outcome scanned =
              RunIn(folder.path(), "pdftoppm -r " + std::to_string(dpi) + " -png -f " + page + " -l " + page +
                                       " -singlefile p3-worksheets.pdf page && zbarimg -q --raw page.png");
          ASSERT_EQ(scanned.status, 0) << scanned.err;
          // The check code follows the address as its fragment, which is why a --check-url that
          // already has one is refused.
          EXPECT_EQ(scanned.out, url + "#" + printed.code + "\n");
        }
      }
      // Drawn as squares, not an image.
      const Outcome images = RunIn(folder.path(), "pdfimages -list p3-worksheets.pdf");
      // pdfimages heads its list with two lines, so two newlines mean that no image follows.
      EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\n'), 2) << images.out;
    }
  }
}

TEST(QuorvaneClass, AnswersHelpAndVersion) {
  TemporaryFolder folder;
  const Outcome help = Class(folder.path(), "--help");
  EXPECT_EQ(help.status, 0);
  // The answer goes to standard output, as it was asked for, and the status is 0. The usage errors
  // go to standard error instead.
  EXPECT_EQ(help.out.rfind("usage: quorvane-class ", 0), 0u);
  EXPECT_NE(help.out.find("skipping every reading whose printed sheet number"), std::string::npos);
  // The number is made from LongestSetName(), so the help text has to change along with the limit.
  EXPECT_NE(help.out.find("; " + std::to_string(LongestSetName()) + " bytes at most)"), std::string::npos);
  const Outcome version = Class(folder.path(), "--version");
  EXPECT_EQ(version.status, 0);
  // The build gives the test the same version text as the program, so the answer is compared as a
  // whole.
  EXPECT_EQ(version.out, std::string("quorvane-class ") + QUORVANE_VERSION + "\n");
}

}  // namespace
}  // namespace quorvane
