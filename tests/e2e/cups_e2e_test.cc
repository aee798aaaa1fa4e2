// Printing through CUPS, end to end: a cupsd of the test's own (its own configuration,
// spool and socket, stopped by the test), with queues whose device is a socket on
// 127.0.0.1 that the test serves, and the real program sending its worksheets there.
#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "job_files.h"
#include "tmux_session.h"

namespace quorvane::e2e {
namespace {

using testing_support::ReadFile;

const std::string kProgram = QUORVANE_BINARY;
const std::string kPdfTool = (std::filesystem::path(QUORVANE_BINARY).parent_path() / "quorvane-pdf").string();

// The stream is a temporary, so the file is flushed and closed before the function returns and a
// program started next reads it whole.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A printer on 127.0.0.1: keeps what each connection sends until it closes.
class SocketPrinter {
 public:
  // Leaves the port at 0 for the kernel to choose a free one, then reads the choice back with
  // getsockname, so that tests running side by side do not collide. SOCK_CLOEXEC keeps the
  // listener out of the programs the test starts.
  SocketPrinter() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      // A constructor cannot use the ASSERT macros, which return from the function, so the failure
      // is recorded and construction goes on.
      ADD_FAILURE() << "no socket for the printer";
    }
    port_ = ntohs(address.sin_port);
    // The thread starts last, when listener_ and port_ are set. It is started in the body and not
    // in an initialiser because mutex_ and jobs_, which it uses, are declared after server_.
    server_ = std::thread([this] { Serve(); });
  }
  ~SocketPrinter() {
    // The listener is closed after the join, since the thread polls it until then. Serve sees the
    // flag within about 50 ms, or once the connection it is reading has ended.
    stopping_ = true;
    server_.join();
    close(listener_);
  }

  int port() const { return port_; }

  // The next job received whole, waiting up to `timeout`; "" when none came.
  std::string NextJob(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    // Looks every 20 ms and hands out the oldest job first. The inner block ends the lock before
    // the sleep, or Serve could not add a job meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!jobs_.empty()) {
          std::string job = jobs_.front();
          jobs_.erase(jobs_.begin());
          return job;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  // How many jobs came whole and were not yet taken.
  std::size_t Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
  }

 private:
  void Serve() {
    while (!stopping_) {
      pollfd waiting = {listener_, POLLIN, 0};
      // The 50 ms limit brings the loop back to look at stopping_ even when nobody connects.
      if (poll(&waiting, 1, 50) <= 0) continue;
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string job;
      char buffer[65536];
      // Takes the sender's close, where read gives 0, as the end of the job; a read error ends it
      // in the same way. Connections are served one after another.
      for (ssize_t got; (got = read(connection, buffer, sizeof buffer)) > 0;) job.append(buffer, got);
      close(connection);
      // CUPS' socket backend may look first and send nothing.
      if (job.empty()) continue;
      // Locked once the job is complete, so a slow sender does not hold up NextJob.
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(job);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread server_;
  std::mutex mutex_;
  std::vector<std::string> jobs_;
};

// A PPD of a printer that takes PDF: CUPS runs its PDF filter and sends the PDF on.
constexpr char kPdfPrinterPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "QUORVANE.PPD"
*Manufacturer: "Quorvane"
*Product: "(Quorvane test printer)"
*ModelName: "Quorvane test PDF printer"
*ShortNickName: "Quorvane test PDF printer"
*NickName: "Quorvane test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// A cupsd of the test's own: configuration, spool, logs and socket in `folder`. As root
// it runs filters and backends as lp, so the folder is opened to others.
class PrivateCups {
 public:
  explicit PrivateCups(const std::filesystem::path& folder) : folder_(folder), socket_(folder / "cups.sock") {
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                              std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                              std::filesystem::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"}) std::filesystem::create_directory(folder_ / sub);
    // The Unix socket is the one address listened on, so the server meets no other cupsd of the
    // machine. The policy asks for no authentication, which lets Admin run its commands without a
    // password.
    WriteFile(folder_ / "cupsd.conf", "Listen " + socket_.string() +
                                          "\nBrowsing Off\nWebInterface No\nLogLevel warn\nDefaultAuthType None\n"
                                          "<Location />\nOrder deny,allow\n</Location>\n"
                                          "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
    // Moves the spool, cache, state and logs under the folder, while the filters, backends and
    // data come from the installed CUPS.
    std::string files = "ServerRoot " + folder_.string() + "\nRequestRoot " + (folder_ / "spool").string() +
                        "\nCacheDir " + (folder_ / "cache").string() + "\nStateDir " + (folder_ / "state").string() +
                        "\nTempDir " + (folder_ / "tmp").string() + "\nAccessLog " + (folder_ / "log/access_log").string() +
                        "\nErrorLog " + (folder_ / "log/error_log").string() + "\nPageLog " +
                        (folder_ / "log/page_log").string() +
                        "\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\nDocumentRoot /usr/share/cups/doc-root\n";
    if (geteuid() != 0) {
      // Not root: everything runs as the test's own user, who administers the server.
      const passwd* user = getpwuid(geteuid());
      const group* own_group = getgrgid(getegid());
      if (user != nullptr && own_group != nullptr) {
        files += std::string("User ") + user->pw_name + "\nGroup " + own_group->gr_name + "\nSystemGroup " +
                 own_group->gr_name + "\n";
      }
    }
    WriteFile(folder_ / "cups-files.conf", files);
    Start();
  }
  ~PrivateCups() { Stop(); }

  const std::filesystem::path& server() const { return socket_; }

  void Start() {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string conf = (folder_ / "cupsd.conf").string(), files = (folder_ / "cups-files.conf").string();
      // -f keeps cupsd in the foreground, so pid_ remains the server's own process for Stop to
      // signal and wait for.
      execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      // Reached when execl fails. _exit leaves without running the exit handlers or flushing the
      // buffers copied from the test process.
      _exit(127);
    }
    // Ready means that the socket takes a connection; the existence of the process would not show
    // it. A cupsd that could not be run shows up here too, after the 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && !Answers()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!Answers()) ADD_FAILURE() << "cupsd did not start: " << ReadFile(folder_ / "log/error_log");
  }

  void Stop() {
    // Makes a second call do nothing, as when a test has stopped the server and the destructor
    // comes later.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits for the process to be gone, so that nothing answers on the socket once Stop returns.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Runs a CUPS administration command (lpadmin, cupsdisable ...) against this server.
  void Admin(const std::string& command, std::vector<std::string> arguments) {
    // -h with the socket's path goes in front, so the command reaches this server and not the
    // machine's own.
    arguments.insert(arguments.begin(), {"/usr/sbin/" + command, "-h", socket_.string()});
    int status = 0;
    std::string errors;
    RunProgram(arguments, &status, "", &errors);
    EXPECT_EQ(status, 0) << command << ": " << errors;
  }

  // `lpstat -W which -o` of this server: one line for each job of that state.
  std::string Jobs(const std::string& which) {
    int status = 0;
    std::string errors;
    const std::string jobs = RunProgram({"/usr/bin/lpstat", "-h", socket_.string(), "-W", which, "-o"}, &status, "", &errors);
    EXPECT_EQ(status, 0) << "lpstat: " << errors;
    return jobs;
  }

  // A queue whose device is the test's socket printer; with a PPD, a printer of PDF.
  void AddQueue(const std::string& name, const SocketPrinter& printer, bool takes_pdf) {
    AddQueue(name, printer.port(), takes_pdf);
  }
  void AddQueue(const std::string& name, int port, bool takes_pdf) {
    // The order matters to lpadmin: -E after -p enables the queue and lets it accept jobs, while
    // before -p it would ask for encryption. Without a PPD the queue is raw.
    std::vector<std::string> arguments = {"-p", name, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port)};
    if (takes_pdf) {
      WriteFile(folder_ / "pdf-printer.ppd", kPdfPrinterPpd);
      arguments.insert(arguments.end(), {"-P", (folder_ / "pdf-printer.ppd").string()});
    }
    Admin("lpadmin", arguments);
  }

 private:
  bool Answers() const {
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array, and snprintf cuts what does not fit, so the folder's path
    // has to be short enough for the socket to be found.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
    const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answered;
  }

  std::filesystem::path folder_;
  std::filesystem::path socket_;
  pid_t pid_ = -1;
};

class CupsEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp at once and the test body is not run, so cups_ may stay null.
    if (!std::filesystem::exists("/usr/sbin/cupsd")) GTEST_SKIP() << "cupsd is not installed";
    // As root, CUPS' filters and backends run as lp, which must reach the spool.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                              std::filesystem::perms::others_exec);
    std::filesystem::create_directory(folder_ / "cups");
    std::filesystem::create_directory(folder_ / "run");
    cups_ = std::make_unique<PrivateCups>(folder_ / "cups");
  }

  // Runs `program` with LPT1=`lpt1` in the run folder, prints a 2-problem linear
  // worksheet and quits; returns the screen below the program, from its last line on.
  std::string PrintOneWorksheet(const std::string& lpt1, const std::string& program = kProgram) {
    // Plays the user in a terminal: each step waits for the program's prompt before it types, as
    // keys sent early could go to the wrong screen. LPT1 chooses the destination, and the shell's
    // echo puts the exit status on the screen.
    TmuxSession session("PS1='prompt> ' sh");
    session.SendText("cd '" + (folder_ / "run").string() + "' && LPT1='" + lpt1 + "' CUPS_SERVER='" +
                     cups_->server().string() + "' PAPERSIZE=a4 " + program + "; echo status=$?");
    session.SendKeys({"Enter"});
    // When an awaited text does not come the result is "", in which the callers' search for the
    // exit status fails.
    if (!session.WaitForText("Press RETURN to Continue")) return "";
    session.SendKeys({"Enter"});
    if (!session.WaitForText("Press ESC to EXIT")) return "";
    session.SendKeys({"1"});
    if (!session.WaitForText("Roots are:")) return "";
    session.SendKeys({"1"});
    if (!session.WaitForText("Level of difficulty")) return "";
    session.SendKeys({"1"});
    if (!session.WaitForText("How many problems?")) return "";
    session.SendText("2");
    session.SendKeys({"Enter"});
    if (!session.WaitForText("Press SPACE BAR to print")) return "";
    session.SendKeys({"Space"});
    // A failure may come before the pauses or after them; one key ends both pauses.
    const auto seen = [&](const char* text) { return session.Screen().find(text) != std::string::npos; };
    if (!session.WaitUntil([&] { return seen("Printing out") || seen("status="); }, "printing")) return "";
    if (!seen("status=")) session.SendKeys({"x"});
    if (!session.WaitUntil([&] { return seen("Press ESC to EXIT") || seen("status="); }, "the menu or the end",
                           std::chrono::seconds(60))) {
      return "";
    }
    // The key is meant for the program's menu; if the program has already ended it would go to the
    // shell.
    if (!seen("status=")) session.SendKeys({"4"});
    if (!session.WaitForText("status=")) return "";
    // Lines that the pane wrapped at 80 columns are joined again.
    std::string screen;
    for (const std::string& line : session.Lines()) screen += line + (line.size() >= 80 ? "" : "\n");
    // The last menu seen marks where the program's screen ends. If it is not there, all the text
    // is returned.
    const std::size_t menu_end = screen.rfind("Press ESC to EXIT");
    return screen.substr(menu_end == std::string::npos ? 0 : menu_end);
  }

  std::vector<std::filesystem::path> Printouts() const {
    std::vector<std::filesystem::path> files;
    // directory_iterator throws on a folder that is missing, and a run that failed early may not
    // have made one.
    if (!std::filesystem::exists(folder_ / "run" / "printouts")) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "run" / "printouts")) files.push_back(entry.path());
    // Directory order is unspecified, so the tests index into sorted names. '-' comes before '.',
    // and "pdf" before "prn": for one sheet that gives the solutions, then the PDF, then the raw
    // job.
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::string PdfText(const std::string& pdf) {
    // The process id in the name keeps test processes that run at once from writing over each
    // other's file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("quorvane-cups-" + std::to_string(getpid()) + ".pdf");
    WriteFile(file, pdf);
    int status = 0;
    const std::string text = RunProgram({"pdftotext", "-layout", file.string(), "-"}, &status);
    std::filesystem::remove(file);
    return text;
  }

  // Lines with their runs of blanks folded and blank lines left out.
  static std::vector<std::string> Folded(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
      std::string folded;
      for (char c : line) {
        // A blank is kept when it follows something other than a blank, so "  a   b " becomes "a
        // b" once the loop below has cut the end. Form feeds go too, which makes page breaks
        // invisible to the comparison.
        if (c == '\f' || (c == ' ' && (folded.empty() || folded.back() == ' '))) continue;
        folded += c;
      }
      while (!folded.empty() && folded.back() == ' ') folded.pop_back();
      if (!folded.empty()) lines.push_back(folded);
    }
    return lines;
  }

  // The order of these members matters. folder_ is initialised from temporary_, and cups_,
  // declared last, is destroyed first, so cupsd has stopped before temporary_ goes.
  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
  std::unique_ptr<PrivateCups> cups_;
};

TEST_F(CupsEndToEnd, AWorksheetSentToARawQueueAndToAPdfQueueArrivesWhole) {
  SocketPrinter raw_printer, pdf_printer;
  cups_->AddQueue("raw", raw_printer, false);
  cups_->AddQueue("pdf", pdf_printer, true);
  for (const std::string& queue : std::vector<std::string>{"raw", "pdf"}) {
    SCOPED_TRACE(queue);
    std::filesystem::remove_all(folder_ / "run" / "printouts");
    const std::string below = PrintOneWorksheet("cups:" + queue);
    EXPECT_NE(below.find("status=0"), std::string::npos) << below;
    // The job's raw file, its PDF and its worked solutions', which are not printed.
    const std::vector<std::filesystem::path> files = Printouts();
    ASSERT_EQ(files.size(), 3u);
    ASSERT_EQ(files[2].extension(), ".prn");
    // Drops "sheet-" from the stem, so "sheet-756.prn" gives "756".
    const std::string sheet = files[2].stem().string().substr(6);
    ASSERT_EQ(files[0].filename(), "sheet-" + sheet + "-solutions.pdf");
    ASSERT_EQ(files[1].filename(), "sheet-" + sheet + ".pdf");
    EXPECT_NE(below.find("sheet " + sheet + ": printouts/sheet-" + sheet + ".prn printouts/sheet-" + sheet +
                         ".pdf printouts/sheet-" + sheet + "-solutions.pdf, queue " + queue + " job "),
              std::string::npos)
        << below;
    const std::string kept = ReadFile(files[1]);
    const std::string received = (queue == "raw" ? raw_printer : pdf_printer).NextJob();
    ASSERT_EQ(received.substr(0, 5), "%PDF-");
    // The pdf queue's filter may rewrite the bytes, so there the extracted text is compared
    // instead.
    if (queue == "raw") {
      EXPECT_EQ(received, kept) << "a raw queue passes the PDF on unchanged";
    }
    const std::vector<std::string> pages = Folded(PdfText(received));
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages, Folded(PdfText(kept)));
    EXPECT_NE(std::find(pages.begin(), pages.end(), "LINEAR EQUATIONS - WHOLE ROOTS"), pages.end());
    EXPECT_NE(std::find(pages.begin(), pages.end(), "ANSWER KEY - WHOLE ROOTS"), pages.end());
  }
}

TEST_F(CupsEndToEnd, AQueueThatWouldNotPrintStopsTheRunWithCupsReasonAndKeepsTheFiles) {
  SocketPrinter printer;
  cups_->AddQueue("office", printer, false);
  // `arrange` runs before the worksheet is printed, `queue` is what follows "cups:" in LPT1, and
  // `failure` may stand anywhere in the text that PrintOneWorksheet returns.
  struct Case {
    std::string name;
    std::function<void()> arrange;
    std::string queue;
    std::string failure;
  };
  // The cases share one server and depend on their order, since each arrangement starts from what
  // the one before left: office is enabled again before it rejects jobs, accepts again before a
  // missing queue is named, and stays held until cupsd is stopped. The last case changes nothing
  // and relies on that stop.
  const std::vector<Case> cases = {
      {"disabled", [&] { cups_->Admin("cupsdisable", {"-r", "lid open", "office"}); }, "office",
       "quorvane: Device unavailable (queue office is stopped: lid open)"},
      {"rejecting",
       [&] {
         cups_->Admin("cupsenable", {"office"});
         cups_->Admin("cupsreject", {"-r", "out of toner", "office"});
       },
       "office", "quorvane: Device unavailable (queue office is not accepting jobs: out of toner)"},
      {"missing", [&] { cups_->Admin("cupsaccept", {"office"}); }, "attic",
       "quorvane: Device unavailable (no CUPS queue \"attic\": "},
      {"holding", [&] { cups_->Admin("lpadmin", {"-p", "office", "-o", "job-hold-until-default=indefinite"}); },
       "office", "is held by queue office: job-hold-until-specified; job office-"},
      {"stopped cupsd",
       [&] {
         // CUPS' own record, while it still answers: it finished no job of the cases above.
         EXPECT_EQ(cups_->Jobs("completed"), "") << "a job was printed";
         cups_->Stop();
       },
       "office",
       "quorvane: Device unavailable (queue office: cannot reach the CUPS server " + cups_->server().string() + ": "},
      {"stopped cupsd, the default destination", [] {}, "",
       "quorvane: Device unavailable (the default CUPS destination: cannot reach the CUPS server " +
           cups_->server().string() + ": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_ / "run" / "printouts");
    c.arrange();
    const std::string below = PrintOneWorksheet("cups:" + c.queue);
    EXPECT_NE(below.find(c.failure), std::string::npos) << below;
    EXPECT_NE(below.find("status=1"), std::string::npos) << below;
    // In sorted order the PDF comes first and the raw job second; a third file would be the
    // solutions, which these failed runs do not leave.
    const std::vector<std::filesystem::path> files = Printouts();
    ASSERT_EQ(files.size(), 2u) << "the raw job and its PDF stay";
    EXPECT_NE(below.find(" (failed)"), std::string::npos) << below;
    EXPECT_EQ(ReadFile(files[0]).substr(0, 5), "%PDF-");
    EXPECT_NE(ReadFile(files[1]).find("ANSWER KEY"), std::string::npos);
  }
  // Asked once at the end, so it covers every case above.
  EXPECT_EQ(printer.Waiting(), 0u) << "a job reached the printer";
}

// A disk with room for the job and its PDF but not for its solutions: the job has reached
// the queue, so it is printed, the summary says what became of each file, and the run
// ends well.
TEST_F(CupsEndToEnd, AJobTheQueueTookIsPrintedThoughItsSolutionsCannotBeWritten) {
  SocketPrinter printer;
  cups_->AddQueue("office", printer, false);
  // The program beside a quorvane-pdf whose solutions meet a full disk.
  const std::filesystem::path bin = folder_ / "bin";
  std::filesystem::create_directory(bin);
  // The program is copied next to the script below, since it is expected to run the quorvane-pdf
  // in its own folder.
  std::filesystem::copy_file(kProgram, bin / "quorvane");
  // The script refuses a call whose second argument is --solutions, with status 3 and a message on
  // descriptor 3 that names the fourth argument. For other calls exec hands over to the real tool
  // with the same arguments, so its output and status pass through unchanged.
  WriteFile(bin / "quorvane-pdf", "#!/bin/sh\nif [ \"$2\" = --solutions ]; then\n"
                                  "  echo \"writing $4: No space left on device\" >&3\n  exit 3\nfi\nexec '" +
                                      kPdfTool + "' \"$@\"\n");
  std::filesystem::permissions(bin / "quorvane-pdf", std::filesystem::perms::owner_all |
                                                         std::filesystem::perms::group_exec |
                                                         std::filesystem::perms::others_exec);
  const std::string below = PrintOneWorksheet("cups:office", (bin / "quorvane").string());
  EXPECT_NE(below.find("status=0"), std::string::npos) << below;
  const std::vector<std::filesystem::path> files = Printouts();
  ASSERT_EQ(files.size(), 2u) << below;
  // With no solutions file the raw job is second, after the PDF.
  const std::string sheet = files[1].stem().string().substr(6);
  const std::string printouts = "printouts/sheet-" + sheet;
  EXPECT_NE(below.find("sheet " + sheet + ": " + printouts + ".prn " + printouts +
                       ".pdf, printed, queue office job "),
            std::string::npos)
      << below;
  EXPECT_NE(below.find("; " + printouts + "-solutions.pdf not written: writing " + (folder_ / "run").string() + "/" +
                       printouts + "-solutions.pdf: No space left on device\n"),
            std::string::npos)
      << below;
  EXPECT_EQ(below.find("(failed)"), std::string::npos) << below;
  // NextJob waits, as the program may end before the printer has the job.
  EXPECT_EQ(printer.NextJob(), ReadFile(files[0]));
}

// The PDF's copy cannot be written: it is printed all the same, then the failure said.
TEST_F(CupsEndToEnd, APdfWhoseCopyCannotBeWrittenIsPrintedAllTheSame) {
  SocketPrinter printer;
  cups_->AddQueue("office", printer, false);
  const std::string job = std::string(QUORVANE_SOURCE_DIR) + "/tests/golden/linear-kind1-level1-2.prn";
  int status = 0;
  std::string said;
  // /dev/full fails each write with "No space left on device", which gives a full disk without
  // filling one.
  const std::string printed =
      RunProgram({"env", "CUPS_SERVER=" + cups_->server().string(), "PAPERSIZE=a4", kPdfTool, "--print", "--queue",
                  "office", job, "/dev/full"},
                 &status, "", &said);
  EXPECT_EQ(status, 3) << "quorvane-pdf's status for a full disk";
  EXPECT_EQ(printed.rfind("queue office job ", 0), 0u) << printed;
  EXPECT_EQ(said, "quorvane-pdf: Out of paper (writing /dev/full: No space left on device)\n");
  EXPECT_EQ(printer.NextJob().substr(0, 5), "%PDF-");
}

TEST_F(CupsEndToEnd, AJobThePrinterNeverTakesIsADeviceTimeoutAndStaysInTheQueue) {
  // A printer that takes the connection and never answers: the job stays processing.
  const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // listen is enough for the kernel to complete a connection; as accept is not called, nothing
  // reads or answers what the backend sends.
  ASSERT_EQ(listen(silent, 4), 0);
  ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
  cups_->AddQueue("slow", ntohs(address.sin_port), false);
  const std::string job = std::string(QUORVANE_SOURCE_DIR) + "/tests/golden/linear-kind1-level1-2.prn";
  int status = 0;
  std::string said;
  const std::string printed =
      RunProgram({"env", "CUPS_SERVER=" + cups_->server().string(), "PAPERSIZE=a4", kPdfTool, "--print", "--queue",
                  "slow", "--wait", "1", job},
                 &status, "", &said);
  close(silent);
  EXPECT_EQ(status, 6) << "quorvane-pdf's status for a device timeout";
  EXPECT_EQ(printed, "");
  // The job number is 1 because the cupsd is new, with an empty spool, and this is its first job.
  EXPECT_EQ(said.rfind("quorvane-pdf: Device timeout (job slow-1 on queue slow not printed within 1 s: ", 0), 0u) << said;
  EXPECT_NE(said.find("; job slow-1 stays in the queue)\n"), std::string::npos) << said;
}

}  // namespace
}  // namespace quorvane::e2e
