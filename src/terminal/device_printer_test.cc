/*
 * Drives DevicePrinter through its public calls against files, fifos and shell commands in a
 * temporary folder, and checks the bytes that arrive, the text of failures and the lines of the
 * summary. The fixture's helpers print a job and turn a PrinterFailure into a string, so many
 * tests are tables of a setting and the text expected for it. Tests of PDFs run either the tool
 * the build names or a shell script in its place, whose exit status and descriptor 3 decide the
 * outcome. For a stop, one thread prints while the test's own thread runs the stop actions and
 * captures standard output.
 */
#include "terminal/device_printer.h"

#include <gtest/gtest.h>

#include "job_files.h"
#include "terminal/stop_actions.h"
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>
#include <sstream>

namespace quorvane {
namespace {

using testing_support::GoldenJob;

const std::filesystem::path kPdfTool = QUORVANE_PDF_TOOL;

class DevicePrinterTest : public testing::Test {
 protected:

  // Binary mode keeps \r\n and \f as they were written. A file that cannot be opened reads as "",
  // so comparing with a text that is not empty also shows that the file exists.
  std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // Lets a PrinterFailure escape, which fails the test; tests that expect one call FailureOf
  // instead.
  static void PrintJob(Printer& printer, const std::string& sheet, const std::string& bytes) {
    printer.BeginJob(sheet);
    printer.Send(bytes);
    printer.EndJob();
  }
  // The failure a job ends with, or "" when it ends well.
  static std::string FailureOf(Printer& printer, const std::string& bytes, int repeats = 1) {
    try {
      // The sheet number is fixed, so the expected files are named sheet-12. The padding blanks do
      // not reach the name.
      printer.BeginJob(" 12 ");
      for (int i = 0; i < repeats; ++i) printer.Send(bytes);
      printer.EndJob();
    } catch (const PrinterFailure& failure) {
      // what() begins with the kind's name as well, so a full text reads "Device fault | Device
      // fault (reason)".
      return std::string(NameOf(failure.kind())) + " | " + failure.what();
    }
    return "";
  }
  // What a stop by signal writes below the terminal, read while `printer` prints a job.
  static std::string StopSummaryWhile(DevicePrinter& printer, const std::filesystem::path& started) {
    // A job whose tool the stop ends fails, as it would below the handler.
    std::thread job([&] { FailureOf(printer, "kept\r\n"); });
    // Waits up to 5 s, 500 times 10 ms, for the file the tool creates once it runs, so that the
    // stop falls into the step under test.
    for (int wait = 0; wait < 500 && !std::filesystem::exists(started); ++wait) usleep(10'000);
    // Text still in the stdio buffer would otherwise be flushed into the captured file and mix
    // with the summary.
    std::fflush(stdout);
    const int kept_stdout = dup(STDOUT_FILENO);
    const int captured = memfd_create("stop-summary", 0);
    dup2(captured, STDOUT_FILENO);
    RunStopActionsAfterRestoring();
    dup2(kept_stdout, STDOUT_FILENO);
    close(kept_stdout);
    // Comes after the summary has been captured, because ending the tool makes its step fail and
    // changes the job's record. It must come before the join, which would otherwise last as long
    // as the tool sleeps.
    RunStopActionsBeforeRestoring();  // ends the tool, as the stop would
    job.join();
    std::string text(4096, '\0');
    // Reads from offset 0 explicitly, since the descriptor shares its file position with the one
    // just written through and so stands at the end. A failed read, -1, becomes an empty string.
    text.resize(static_cast<std::size_t>(std::max<ssize_t>(0, pread(captured, text.data(), text.size(), 0))));
    close(captured);
    return text;
  }

  // Must stay declared before folder_, whose initialiser calls path() on it; members are built in
  // the order of their declaration.
  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(DevicePrinterTest, UnsetMakesANewSheetFileForEveryJobAndNeverOverwrites) {
  std::filesystem::create_directory(folder_ / "printouts");
  Write(folder_ / "printouts" / "sheet-537.prn", "an older job");
  DevicePrinter printer(std::nullopt, folder_, kPdfTool);
  // The older sheet-537.prn takes the plain name, so this job gets the suffix -2 and the next job
  // for the same sheet -3. " 7  " shows that blanks on either side of the number are left out.
  PrintJob(printer, " 537", "first\r\n");
  EXPECT_EQ(printer.destination(), (folder_ / "printouts" / "sheet-537-2.prn").string());
  PrintJob(printer, " 537", "second\r\n\f\r\n");
  PrintJob(printer, " 7  ", "third\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537.prn"), "an older job");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2.prn"), "first\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-3.prn"), "second\r\n\f\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-7.prn"), "third\r\n");

  // An LPT1 that is set but empty must act as an unset one does.
  DevicePrinter empty_setting(std::string(""), folder_, kPdfTool);
  PrintJob(empty_setting, " 8  ", "x");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-8.prn"), "x");
}

TEST_F(DevicePrinterTest, NewFilesAreNeverCreatedThroughASymbolicLink) {
  std::filesystem::create_directory(folder_ / "printouts");
  // The link points to a file that does not exist, so an ordinary creating open would follow it
  // and make "elsewhere". The name must count as taken instead, which sends the job to
  // sheet-9-2.prn.
  std::filesystem::create_symlink(folder_ / "elsewhere", folder_ / "printouts" / "sheet-9.prn");
  DevicePrinter sheets(std::nullopt, folder_, kPdfTool);
  PrintJob(sheets, " 9  ", "job");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "elsewhere"));
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-9-2.prn"), "job");

  // A path setting has no second name to fall back on, so a dangling link ends the job as a
  // failure, and its target must still not appear.
  std::filesystem::create_symlink(folder_ / "target", folder_ / "dangling");
  DevicePrinter path(std::string("dangling"), folder_, kPdfTool);
  EXPECT_NE(FailureOf(path, "job").find("Device unavailable"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "target"));
}

TEST_F(DevicePrinterTest, APathIsAppendedToAndCreatedWhenMissing) {
  Write(folder_ / "lpt1.prn", "kept\r\n");
  // The relative name is looked up under the working directory, folder_. The printer below gets an
  // absolute path and "/" as its working directory, which must then play no part.
  DevicePrinter printer(std::string("lpt1.prn"), folder_, kPdfTool);
  PrintJob(printer, " 1  ", "one\r\n");
  PrintJob(printer, " 2  ", "two\r\n");
  EXPECT_EQ(Contents(folder_ / "lpt1.prn"), "kept\r\none\r\ntwo\r\n");

  DevicePrinter fresh((folder_ / "new.prn").string(), "/", kPdfTool);
  PrintJob(fresh, " 1  ", "new\r\n");
  EXPECT_EQ(Contents(folder_ / "new.prn"), "new\r\n");
}

TEST_F(DevicePrinterTest, ACommandReceivesTheExactBytes) {
  std::string bytes;
  // Every byte value is sent, NUL and line ends included, so a translation or a cut at a NUL would
  // show.
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  DevicePrinter printer("|cat > '" + (folder_ / "piped.prn").string() + "'", folder_, kPdfTool);
  PrintJob(printer, " 1  ", bytes);
  // The command's ">" empties the file when the shell starts it. Two runs therefore leave 256
  // bytes, while a single command that read both jobs would leave 512.
  PrintJob(printer, " 1  ", bytes);
  EXPECT_EQ(Contents(folder_ / "piped.prn"), bytes) << "each job runs the command anew";
}

TEST_F(DevicePrinterTest, FailuresAreNamedWithTheSystemsReason) {
  struct Case {
    std::string setting;
    std::filesystem::path working_directory;
    std::string failure;
    std::string reason;
  };
  // /dev/full can be opened but answers a write with ENOSPC, which makes it a printer out of
  // paper. The empty setting needs to create printouts under its working directory, so /proc and
  // an ordinary file in a folder's place make it fail there. The commands fail through their exit
  // status, and the last one shows that its error output is quoted.
  const std::vector<Case> cases = {
      {"/dev/full", "/", "Out of paper", "No space left on device"},
      {(folder_ / "missing" / "lpt1.prn").string(), "/", "Device unavailable", "No such file or directory"},
      {"", "/proc", "Device unavailable", "/proc/printouts"},
      {"", folder_ / "not-a-folder", "Device unavailable", "Not a directory"},
      {"|no-such-printer-command-here", "/", "Device unavailable", "not found"},
      {"|exit 3", "/", "Device fault", "status 3"},
      {"|echo jammed >&2; exit 1", "/", "Device fault", "jammed"},
  };
  Write(folder_ / "not-a-folder", "");
  for (const Case& c : cases) {
    DevicePrinter printer(c.setting, c.working_directory, kPdfTool);
    const std::string failure = FailureOf(printer, "line\r\n");
    // The kind must stand at the start, while the reason may be anywhere, since paths and the
    // command's own text surround it.
    EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << c.setting << ": " << failure;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << c.setting << ": " << failure;
  }
}

TEST_F(DevicePrinterTest, AJobThatCannotBeginIsOnTheSummaryAsFailedAndControlCharactersAreQuoted) {
  struct Case {
    std::string setting;
    std::filesystem::path working_directory;
    std::string failure;
    std::string summary;
  };
  Write(folder_ / "not-a-folder", "");
  const std::string missing = (folder_ / "missing").string();
  // Names with control characters are expected in the shell's $'...' form, with escape as \033,
  // newline as \n and bell as \a. The first case has none, so its path stays bare. The summary
  // shows a name in the same form as the failure does.
  const Case cases[] = {
      {missing + "/lpt1.prn", "/", "Device unavailable (opening " + missing + "/lpt1.prn: No such file or directory)",
       "sheet 12: " + missing + "/lpt1.prn (failed)"},
      {missing + "/a\x1B[2Jb\n.prn", "/",
       "Device unavailable (opening $'" + missing + "/a\\033[2Jb\\n.prn': No such file or directory)",
       "sheet 12: $'" + missing + "/a\\033[2Jb\\n.prn' (failed)"},
      {"", folder_ / "not-a-folder",
       "Device unavailable (creating " + (folder_ / "not-a-folder" / "printouts").string() + ": Not a directory)",
       "sheet 12: printouts/sheet-12.prn (failed)"},
      {"|exit 1 # \x1B]0;owned\x07", "/",
       "Device fault (the printer command exited with status 1 ($'|exit 1 # \\033]0;owned\\a'))",
       "sheet 12: $'|exit 1 # \\033]0;owned\\a' (failed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    DevicePrinter printer(c.setting, c.working_directory, kPdfTool);
    const std::string failure = FailureOf(printer, "line\r\n");
    // Skips the kind and the three characters of " | ", then compares the whole remaining text, so
    // wording added or lost anywhere fails the test.
    EXPECT_EQ(failure.substr(failure.find(" | ") + 3), c.failure);
    // The record is added before the destination is asked to begin, so even a job whose file could
    // not be opened has its line.
    EXPECT_EQ(printer.summary(), std::vector<std::string>{c.summary});
  }
}

TEST_F(DevicePrinterTest, ACommandThatStopsReadingIsADeviceFaultAndKeepsWhatItGot) {
  const std::filesystem::path file = folder_ / "half.prn";
  DevicePrinter printer("|head -c 100 > '" + file.string() + "'", folder_, kPdfTool);
  const std::string line = std::string(78, 'x') + "\r\n";
  // 20000 lines of 80 bytes make 1,600,000 bytes, far more than a pipe holds. The printer is
  // therefore still writing when head ends, and a write fails with EPIPE; SIGPIPE must be ignored
  // for that, or it would end the test program.
  const std::string failure = FailureOf(printer, line, 20000);
  EXPECT_EQ(failure.substr(0, 12), "Device fault") << failure;
  // Two lines are 160 bytes, so the first 100 are one whole line with its \r\n and 20 more x.
  EXPECT_EQ(Contents(file), (line + line).substr(0, 100));
}

TEST_F(DevicePrinterTest, ACommandThatEndsWithPartOfTheJobUnreadIsADeviceFault) {
  const std::filesystem::path file = folder_ / "short.prn";
  DevicePrinter printer("|head -c 10 > '" + file.string() + "'", folder_, kPdfTool);
  printer.BeginJob(" 1  ");
  // The text is small enough for the pipe's buffer, so Send succeeds whether or not it is read.
  // The unread part can come to light only in EndJob.
  printer.Send("0123456789 and what head never reads\r\n");
  // Let the command end before the job does, as a pause while printing would.
  for (int wait = 0; wait < 200 && !std::filesystem::exists(file); ++wait) usleep(10'000);
  // The shell creates the file before head runs, so its existence alone is too early a sign; the
  // ten bytes show that head has written. The pause after it gives the command time to exit.
  for (int wait = 0; wait < 200 && std::filesystem::file_size(file) < 10; ++wait) usleep(10'000);
  usleep(100'000);
  try {
    printer.EndJob();
    // Reached only when EndJob returned without throwing, which would mean that a partly read job
    // counted as printed.
    ADD_FAILURE() << "the job ended as if printed";
  } catch (const PrinterFailure& failure) {
    EXPECT_EQ(failure.kind(), kDeviceFault) << failure.what();
  }
  EXPECT_EQ(Contents(file), "0123456789");
}

TEST_F(DevicePrinterTest, ACommandThatDoesNotTakeTheWholeJobNeverCountsAsPrinted) {
  struct Case {
    std::string command;
    std::chrono::milliseconds timeout;
    std::string failure;
    std::string reason;
  };
  // The first three commands end with status 0 and leave bytes in the pipe, so the status alone
  // must not count as success. The two that sleep for 10 s get a limit of 300 ms, which runs out
  // long before they end; a limit of 5 s leaves the others time to finish.
  const std::vector<Case> cases = {
      {"|exit 0", std::chrono::seconds(5), "Device fault", "unread"},
      {"|sleep 0.3", std::chrono::seconds(5), "Device fault", "unread"},
      {"|head -c 10 >/dev/null; sleep 0.3", std::chrono::seconds(5), "Device fault", "unread"},
      // Reads nothing while the job fills the pipe, and does not end.
      {"|sleep 10", std::chrono::milliseconds(300), "Device timeout", "took no byte for 0.3 s"},
      // Takes the whole job, then does not end.
      {"|cat >/dev/null; sleep 10", std::chrono::milliseconds(300), "Device timeout", "did not end within 0.3 s"},
      {"|cat >/dev/null; sleep 0.2", std::chrono::seconds(5), "", ""},
  };
  const std::string line = std::string(78, 'x') + "\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    DevicePrinter printer(c.command, folder_, kPdfTool, c.timeout);
    // 2000 lines are 160,000 bytes, enough to fill a pipe of Linux's usual 64 KiB, so the printer
    // has to wait for room while it sends. The 20 lines of the other cases, 1600 bytes, fit in
    // without a reader, and their trouble appears at the end of the job.
    const std::string failure = FailureOf(printer, line, c.command == "|sleep 10" ? 2000 : 20);
    EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << failure;
    EXPECT_NE(failure.find(c.reason), std::string::npos) << failure;
  }
}

TEST_F(DevicePrinterTest, AFifoThatNobodyReadsIsADeviceTimeoutAndOneThatIsReadGetsTheJob) {
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  // The short limit keeps the test quick, as no reader ever comes for this printer.
  DevicePrinter unread(std::string("fifo"), folder_, kPdfTool, std::chrono::milliseconds(200));
  const std::string failure = FailureOf(unread, "line\r\n");
  EXPECT_EQ(failure.rfind("Device timeout | Device timeout (nothing reads ", 0), 0u) << failure;

  std::string received;
  // Needs a thread of its own, because opening a fifo for reading blocks until a writer opens it.
  // Contents returns at end of file, which comes when the printer closes its end, so the join
  // below also depends on EndJob closing the fifo.
  std::thread reader([&] { received = Contents(folder_ / "fifo"); });
  DevicePrinter read(std::string("fifo"), folder_, kPdfTool);
  EXPECT_EQ(FailureOf(read, "line\r\n", 3), "");
  reader.join();
  EXPECT_EQ(received, "line\r\nline\r\nline\r\n");
}

TEST_F(DevicePrinterTest, OutsideTextIsQuotedAsOneShortLineWithoutControlCharacters) {
  // 2 MB of error output ending in escape sequences that would clear the screen and set
  // the window's title, and an overlong LPT1.
  DevicePrinter loud("|head -c 2000000 /dev/zero | tr '\\0' x >&2; printf '\\nfirst\\n\\033]0;owned\\007\\033[2Jjammed\\302\\233\\n\\n' >&2; exit 1",
                     folder_, kPdfTool);
  const std::string failure = FailureOf(loud, "line\r\n");
  // The reason is the last line that is not empty: "first" before it and the empty line after it
  // are passed over. Escape and bell are dropped and the printable rest of each sequence stays,
  // which gives "]0;owned[2Jjammed".
  EXPECT_NE(failure.find(": ]0;owned[2Jjammed"), std::string::npos) << failure;
  // The bound shows that the 2 MB of error output are cut down; the same bound below does so for
  // the path of over 5000 characters.
  EXPECT_LT(failure.size(), 600u);
  const std::string long_path = "/no-such-folder/" + std::string(5000, 'p') + "\x1B[2J";
  DevicePrinter overlong(long_path, folder_, kPdfTool);
  const std::string path_failure = FailureOf(overlong, "line\r\n");
  EXPECT_EQ(path_failure.rfind("Device unavailable", 0), 0u) << path_failure;
  EXPECT_LT(path_failure.size(), 600u);
  for (const std::string& text : {failure, path_failure}) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as control characters.
    EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0);
    // These two bytes are UTF-8 for the control character U+009B, which the test for bytes below
    // 0x20 cannot find.
    EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
  }
}

TEST_F(DevicePrinterTest, EveryJobOfTheDefaultMappingGetsAPdfAndItsSolutionsUnderNamesThatAreAllNew) {
  std::filesystem::create_directory(folder_ / "printouts");
  // A PDF and solutions left from earlier jobs whose raw jobs were deleted.
  Write(folder_ / "printouts" / "sheet-537.pdf", "an older PDF");
  Write(folder_ / "printouts" / "sheet-7-solutions.pdf", "older solutions");
  DevicePrinter printer(std::nullopt, folder_, kPdfTool);
  // sheet-537.prn is free, but the older PDF has its name, so the whole set moves to -2 and the
  // files of one job keep a common stem. For sheet 7 the older solutions alone have the same
  // effect.
  PrintJob(printer, " 537", GoldenJob("linear-kind1-level1-2.prn"));
  // Not a worksheet's job: its PDF is made, and the summary says why it has no solutions.
  PrintJob(printer, " 7  ", "LINEAR EQUATIONS - WHOLE ROOTS\r\nSHEET #  7\r\n\f\r\n");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537.pdf"), "an older PDF");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-7-solutions.pdf"), "older solutions");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "printouts" / "sheet-537.prn"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "printouts" / "sheet-7.prn"));
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2.prn"), GoldenJob("linear-kind1-level1-2.prn"));
  // A PDF starts with these five bytes, so this shows that a PDF was made without fixing its
  // content.
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2-solutions.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "printouts" / "sheet-7-2-solutions.pdf"));
  const std::vector<std::string> summary = printer.summary();
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0],
            "sheet 537: printouts/sheet-537-2.prn printouts/sheet-537-2.pdf printouts/sheet-537-2-solutions.pdf");
  // Compares the beginning only, as the tool's own reason follows and its wording is not part of
  // this test.
  EXPECT_EQ(summary[1].rfind("sheet 7: printouts/sheet-7-2.prn printouts/sheet-7-2.pdf (no worked solutions: ", 0), 0u)
      << summary[1];

  // Jobs sent to a command or appended to a path get no PDF, so their lines name the destination
  // and nothing else.
  DevicePrinter piped("|cat >/dev/null", folder_, kPdfTool);
  PrintJob(piped, " 12 ", "x\r\n");
  DevicePrinter appended(std::string("lpt1.prn"), folder_, kPdfTool);
  PrintJob(appended, " 13 ", "x\r\n");
  EXPECT_EQ(piped.summary(), std::vector<std::string>{"sheet 12: |cat >/dev/null"});
  EXPECT_EQ(appended.summary(), std::vector<std::string>{"sheet 13: lpt1.prn"});
}

// With large print asked for, each job's large print goes beside its PDF under a name that
// is new too, and the summary names it.
TEST_F(DevicePrinterTest, LargePrintGoesBesideEachJobsPdfUnderANewName) {
  std::filesystem::create_directory(folder_ / "printouts");
  Write(folder_ / "printouts" / "sheet-537-large-print.pdf", "an older large print");
  // The last argument asks for large print; the limit before it is the default, written out to
  // reach it.
  DevicePrinter printer(std::nullopt, folder_, kPdfTool, kDeviceWaitLimit, true);
  PrintJob(printer, " 537", GoldenJob("linear-kind1-level1-2.prn"));
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-large-print.pdf"), "an older large print");
  EXPECT_EQ(Contents(folder_ / "printouts" / "sheet-537-2-large-print.pdf").substr(0, 5), "%PDF-");
  // The order is that of making: raw job, PDF, large print, solutions. The older large print alone
  // was enough to move all four files to -2.
  EXPECT_EQ(printer.summary(),
            std::vector<std::string>{"sheet 537: printouts/sheet-537-2.prn printouts/sheet-537-2.pdf "
                                     "printouts/sheet-537-2-large-print.pdf printouts/sheet-537-2-solutions.pdf"});
}

TEST_F(DevicePrinterTest, APdfThatCannotBeMadeIsThePrintersFailureAndTheRawJobStays) {
  // quorvane-pdf's exit status names the failure and --reason-fd=3 gives its reason; any
  // other end is a device fault.
  struct Case {
    std::string tool_does;
    std::string failure;
  };
  // Statuses 3 to 6 name the kind of failure when a reason comes on descriptor 3. Status 1 is a
  // device fault, with the step put before the reason. Status 3 with its text on standard error
  // only is a device fault too, so a status without a reason is not believed. In the last case the
  // shell kills itself, so there is a signal in place of a status.
  const Case cases[] = {
      {"echo 'writing x.pdf: No space left on device' >&3; exit 3",
       "Out of paper | Out of paper (writing x.pdf: No space left on device)"},
      {"echo 'queue office is stopped: Paused' >&3; exit 4",
       "Device unavailable | Device unavailable (queue office is stopped: Paused)"},
      {"echo 'following job office-3: lost' >&3; exit 5", "Device fault | Device fault (following job office-3: lost)"},
      {"echo 'job office-3 not printed within 30 s' >&3; exit 6",
       "Device timeout | Device timeout (job office-3 not printed within 30 s)"},
      {"echo 'x prints nothing; no PDF made' >&3; exit 1",
       "Device fault | Device fault (setting printouts/sheet-12.prn as a PDF: x prints nothing; no PDF made)"},
      {"echo 'Out of paper (said on standard error only)' >&2; exit 3",
       "Device fault | Device fault (setting printouts/sheet-12.prn as a PDF: exit status 3)"},
      {"kill -9 $$", "Device fault | Device fault (setting printouts/sheet-12.prn as a PDF: ended by signal 9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool_does);
    // c refers into the array, so the difference of addresses is its index: 0, 1 and so on. A
    // folder for each case keeps sheet-12.prn free, or later cases would get -2 and miss their
    // expected text.
    const std::filesystem::path run = folder_ / std::to_string(&c - cases);
    std::filesystem::create_directory(run);
    // The script first checks the option it was started with; without it, it ends with 99, which
    // matches none of the expected failures.
    Write(run / "quorvane-pdf", "#!/bin/sh\n[ \"$1\" = --reason-fd=3 ] || exit 99\n" + c.tool_does + "\n");
    std::filesystem::permissions(run / "quorvane-pdf", std::filesystem::perms::owner_all);
    DevicePrinter printer(std::nullopt, run, run / "quorvane-pdf");
    EXPECT_EQ(FailureOf(printer, "kept\r\n"), c.failure);
    EXPECT_EQ(Contents(run / "printouts" / "sheet-12.prn"), "kept\r\n");
    EXPECT_EQ(printer.summary(), std::vector<std::string>{"sheet 12: printouts/sheet-12.prn (failed)"});
  }

  // The solutions' PDF: the job has reached its printer before they are made, so neither
  // a failure to write them nor a job that cannot be worked stops the run; the summary
  // says which.
  struct SolutionsCase {
    std::string tool_does;
    std::string failure, summary;
  };
  // Both failures come after the job has ended, so FailureOf must give "". Status 3 reads as a
  // file that was "not written", status 1 as a job with "no worked solutions".
  const SolutionsCase solutions_cases[] = {
      {"echo 'writing s.pdf: No space left on device' >&3; exit 3", "",
       "sheet 12: printouts/sheet-12.prn; printouts/sheet-12-solutions.pdf not written: writing s.pdf: No space left on "
       "device"},
      {"echo 'sheet 12, problem 2: the key gives x = 5' >&3; exit 1", "",
       "sheet 12: printouts/sheet-12.prn (no worked solutions: sheet 12, problem 2: the key gives x = 5)"},
  };
  for (const SolutionsCase& c : solutions_cases) {
    SCOPED_TRACE(c.tool_does);
    const std::filesystem::path run = folder_ / ("solutions-" + std::to_string(&c - solutions_cases));
    std::filesystem::create_directory(run);
    // The run for the job itself exits with 0 at once and makes no PDF, which is why the expected
    // lines name the raw job alone. Only the run for the solutions goes on to the case's commands.
    Write(run / "quorvane-pdf", "#!/bin/sh\n[ \"$2\" = --solutions ] || exit 0\n" + c.tool_does + "\n");
    std::filesystem::permissions(run / "quorvane-pdf", std::filesystem::perms::owner_all);
    DevicePrinter printer(std::nullopt, run, run / "quorvane-pdf");
    EXPECT_EQ(FailureOf(printer, "kept\r\n"), c.failure);
    EXPECT_EQ(printer.summary(), std::vector<std::string>{c.summary});
  }

  // No such program exists, so the failure comes from starting it. The path and the system's
  // reason after "starting " are left out of the comparison.
  DevicePrinter missing_tool(std::nullopt, folder_, folder_ / "no-quorvane-pdf");
  EXPECT_EQ(FailureOf(missing_tool, "kept\r\n").rfind("Device unavailable | Device unavailable (starting ", 0), 0u);
}

// A quorvane-pdf of the test's own in its own folder: `job_does` for the job (its PDF,
// and for CUPS its printing), `solutions_does` for the worked solutions, `large_print_does`
// for the large print. "$out" is the PDF it is asked for.
std::filesystem::path FakePdfTool(const std::filesystem::path& folder, const std::string& job_does,
                                  const std::string& solutions_does,
                                  const std::string& large_print_does = ": > \"$out\"") {
  // Callers also use this folder as the printer's working directory, so printouts is created
  // beside the script.
  std::filesystem::create_directory(folder);
  const std::filesystem::path tool = folder / "quorvane-pdf";
  // "for out; do :; done" walks through the arguments and leaves the last one in $out. The stream
  // is a temporary that closes at the end of this statement; Linux refuses to run a file that is
  // still open for writing.
  std::ofstream(tool) << "#!/bin/sh\nfor out; do :; done\nif [ \"$2\" = --solutions ]; then\n" << solutions_does
                      << "\nelif [ \"$2\" = --large-print ]; then\n" << large_print_does << "\nelse\n" << job_does
                      << "\nfi\n";
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  return tool;
}

// Through CUPS the job has reached its printer once the queue has it: its PDF or its
// solutions that cannot be kept are said apart, and the run goes on.
TEST_F(DevicePrinterTest, AJobTheQueueTookIsPrintedWhateverBecomesOfItsFiles) {
  const std::string printed = ": > \"$out\"; echo 'queue office job 3'";
  const std::string written = ": > \"$out\"";
  const std::string disk_full = "echo \"writing $out: No space left on device\" >&3; exit 3";
  struct Case {
    std::string what, job_does, solutions_does;
    std::string failure, summary;
  };
  // The line "queue office job 3" on standard output tells that the queue took the job. With it,
  // status 3 costs no more than the PDF, and the solutions are still made; without it, status 4
  // fails the job and no solutions follow. Files that exist come first in the line, and "printed"
  // is added when one of them could not be written.
  const Case cases[] = {
      {"all kept", printed, written, "",
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf printouts/sheet-12-solutions.pdf, queue office job 3"},
      {"the solutions not written", printed, disk_full, "",
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf, printed, queue office job 3; "
       "printouts/sheet-12-solutions.pdf not written: writing FOLDER/printouts/sheet-12-solutions.pdf: No space "
       "left on device"},
      {"the PDF sent but not written", "echo 'queue office job 3'; " + disk_full, written, "",
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12-solutions.pdf, printed, queue office job 3; "
       "printouts/sheet-12.pdf not written: writing FOLDER/printouts/sheet-12.pdf: No space left on device"},
      {"neither written", "echo 'queue office job 3'; " + disk_full, disk_full, "",
       "sheet 12: printouts/sheet-12.prn, printed, queue office job 3; printouts/sheet-12.pdf not written: writing "
       "FOLDER/printouts/sheet-12.pdf: No space left on device; printouts/sheet-12-solutions.pdf not written: "
       "writing FOLDER/printouts/sheet-12-solutions.pdf: No space left on device"},
      {"not printed", written + "; echo 'queue office is stopped: Paused' >&3; exit 4", written,
       "Device unavailable | Device unavailable (queue office is stopped: Paused)",
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf (failed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path run = folder_ / std::to_string(&c - cases);
    DevicePrinter printer(std::string("cups:office"), run, FakePdfTool(run, c.job_does, c.solutions_does));
    EXPECT_EQ(FailureOf(printer, "kept\r\n"), c.failure);
    std::string summary = c.summary;
    // The run's folder is known only now, so the table holds FOLDER in its place. The loop
    // replaces one occurrence per pass and ends when find reports none; the last "printed" case
    // has two.
    for (std::size_t at; (at = summary.find("FOLDER")) != std::string::npos;) summary.replace(at, 6, run.string());
    EXPECT_EQ(printer.summary(), std::vector<std::string>{summary});
  }
}

// The solutions come after the job: a stop while they are made leaves the printed job
// whole, and only their file unfinished.
TEST_F(DevicePrinterTest, AStopWhileTheSolutionsAreMadeMarksOnlyThemNotFinished) {
  const std::filesystem::path started = folder_ / "started";
  // Creating the file signals StopSummaryWhile that this step has begun. exec puts sleep in the
  // shell's place, so ending the tool's process ends the sleep itself and leaves no child behind.
  const std::string wait_there = ": > '" + started.string() + "'; exec sleep 30";
  DevicePrinter solving(std::string("cups:office"), folder_ / "solving",
                        FakePdfTool(folder_ / "solving", ": > \"$out\"; echo 'queue office job 3'", wait_there));
  EXPECT_EQ(StopSummaryWhile(solving, started),
            "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf, queue office job 3; "
            "printouts/sheet-12-solutions.pdf (not finished)\n");
  // Left in place, the file would make the second call believe that its tool is already running
  // and stop it too early.
  std::filesystem::remove(started);
  DevicePrinter printing(std::string("cups:office"), folder_ / "printing",
                         FakePdfTool(folder_ / "printing", wait_there, ": > \"$out\""));
  // Here the job's own run is cut short, before a PDF exists or the queue has answered, so the
  // whole sheet is marked and no extra is named.
  EXPECT_EQ(StopSummaryWhile(printing, started), "sheet 12: printouts/sheet-12.prn (not finished)\n");
}

// Large print is an extra as the solutions are, made before them: one that cannot be
// written, or a stop while it is made, leaves the printed job whole.
TEST_F(DevicePrinterTest, LargePrintComesAfterThePrintedJobAndNeverFailsIt) {
  const std::string printed = ": > \"$out\"; echo 'queue office job 3'";
  const std::string written = ": > \"$out\"";
  const std::filesystem::path disk_full_run = folder_ / "full";
  DevicePrinter full(std::string("cups:office"), disk_full_run,
                     FakePdfTool(disk_full_run, printed, written,
                                 "echo \"writing $out: No space left on device\" >&3; exit 3"),
                     kDeviceWaitLimit, true);
  // The large print ends with status 3, which would be "Out of paper" for the job itself, yet no
  // failure may reach the caller.
  EXPECT_EQ(FailureOf(full, "kept\r\n"), "");
  // The solutions are listed although the large print before them failed, so one extra's failure
  // does not keep the next from being made.
  EXPECT_EQ(full.summary(),
            std::vector<std::string>{"sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf "
                                     "printouts/sheet-12-solutions.pdf, printed, queue office job 3; "
                                     "printouts/sheet-12-large-print.pdf not written: writing " +
                                     (disk_full_run / "printouts/sheet-12-large-print.pdf").string() +
                                     ": No space left on device"});

  const std::filesystem::path started = folder_ / "started";
  const std::string wait_there = ": > '" + started.string() + "'; exec sleep 30";
  struct Case {
    std::string what, large_print_does, solutions_does, stop_summary;
  };
  // The stop falls into one extra at a time. In the first case the solutions have not begun and
  // are not mentioned; in the second the large print is complete and stands among the finished
  // files.
  const Case cases[] = {
      {"the large print", wait_there, written,
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf, queue office job 3; "
       "printouts/sheet-12-large-print.pdf (not finished)\n"},
      {"the solutions after it", written, wait_there,
       "sheet 12: printouts/sheet-12.prn printouts/sheet-12.pdf printouts/sheet-12-large-print.pdf, queue office "
       "job 3; printouts/sheet-12-solutions.pdf (not finished)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path run = folder_ / std::to_string(&c - cases);
    DevicePrinter printer(std::string("cups:office"), run, FakePdfTool(run, printed, c.solutions_does, c.large_print_does),
                          kDeviceWaitLimit, true);
    EXPECT_EQ(StopSummaryWhile(printer, started), c.stop_summary);
    std::filesystem::remove(started);
  }
}

}  // namespace
}  // namespace quorvane
