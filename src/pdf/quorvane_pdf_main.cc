/*
 * Turns a saved print job into a PDF, and with --print sends that PDF to CUPS. main settles the
 * whole command line before Run opens the job. Run reads a first piece, checks it against any
 * check code, then wraps it and the unread rest in a function that feeds a PrintedPageReader;
 * SetPages calls that function, and pages flow through a PdfWriter into a byte sink. The job's
 * descriptor is read forward and not rewound, so such a function works once. Failures travel up as
 * exceptions, which main turns into a message and an exit status.
 */
#include <fcntl.h>
#include <getopt.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "check/check_code.h"
#include "check/check_mark.h"
#include "check/check_sheet.h"
#include "pages/printed_pages.h"
#include "pdf/cups_submission.h"
#include "pdf/file_sink.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_tool_status.h"
#include "pdf/pdf_writer.h"
#include "pdf/qrencode_encoder.h"
#include "pdf/system_paper.h"
#include "pdf/temporary_file.h"
#include "platform/command_answer.h"
#include "platform/printer.h"
#include "solutions/solutions.h"

namespace {

using namespace quorvane;

// The limits and defaults told here are kept elsewhere by hand: the range 1 to 3600 in main, the
// 30 seconds in kDefaultWaitSeconds. Change them together.
constexpr char kUsage[] =
    "usage: quorvane-pdf JOB.prn OUT.pdf\n"
    "       quorvane-pdf --check-code CODE [--check-url URL] [--large-print] JOB.prn OUT.pdf\n"
    "       quorvane-pdf --solutions [--method NAME] JOB.prn OUT.pdf\n"
    "       quorvane-pdf --large-print [--solutions [--method NAME]] JOB.prn OUT.pdf\n"
    "       quorvane-pdf --print [--queue QUEUE] [--wait SECONDS] JOB.prn [OUT.pdf]\n"
    "Sets a saved Quorvane print job as a PDF, page for page, as the line printer would\n"
    "print it, on the system's paper as libpaper names it (PAPERSIZE, else PAPERCONF, else\n"
    "/etc/papersize). Pages that print nothing are left out; an empty job makes no PDF.\n"
    "OUT.pdf is replaced only when the PDF is whole; a FIFO or device is written straight,\n"
    "a FIFO once a program reads it (at most 30 seconds' wait).\n"
    "\n"
    "  --check-code CODE  show a worksheet's check code on its first page, for a student to\n"
    "                 check the answers on the page; --check-url URL a QR code of URL#CODE\n"
    "                 beside it\n"
    "  --solutions    set the job's worked solutions instead: every problem solved step by\n"
    "                 step down to its key's answer, each step checked with exact\n"
    "                 arithmetic; a key that disagrees makes no PDF\n"
    "  --method NAME  how the problems are worked: quadratics factor (the default), formula\n"
    "                 or square; systems elimination (the default), substitution or cramer\n"
    "  --large-print  set the pages in large print for low vision: 18-point type in one\n"
    "                 column, each problem on a line of its own with more room to work,\n"
    "                 the heading and a page number on every page, each part of the job\n"
    "                 beginning on an odd page\n"
    "  --print        send the PDF to CUPS and follow the job until the printer has\n"
    "                 taken it; prints \"queue QUEUE job ID\" when it has, even where\n"
    "                 OUT.pdf cannot be written (that failure said after it)\n"
    "  --queue QUEUE  the CUPS queue to send to (default: the default destination); the\n"
    "                 server is the one libcups finds (CUPS_SERVER, client.conf)\n"
    "  --wait SECONDS follow the job for at most SECONDS (1 to 3600, default 30)\n"
    "  --reason-fd=N  on a failure, write its reason alone, one line, to the open file\n"
    "                 descriptor N too, for a program that runs this one\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when the job cannot be read, prints nothing or cannot be\n"
    "worked (--solutions), 2 for a usage error or a paper size libpaper does not know; when\n"
    "the PDF cannot be written or printed, 3 \"Out of paper\", 4 \"Device unavailable\", 5\n"
    "\"Device fault\", 6 \"Device timeout\". One line on standard error says what failed and\n"
    "why.\n";

// Also the most of a job that CheckMarkOf gets to see, since it is given the first piece alone.
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr int kDefaultWaitSeconds = 30;

// --check-code and --check-url as given; empty where not.
struct CheckMarkAsked {
  // By the time Run gets these, main has passed the code through ReadCheckCode and refused a URL
  // without a code.
  std::string code, url;
};

// A failure that names what it could not use, outside the printer's own failures.
class InputError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes the error number as an argument, so a caller can give one that errno does not hold, as Run
// does with EISDIR.
std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Reads at most piece.size() bytes and returns the count, 0 at the end of the file, or a negative
// number with errno set. The piece keeps its full size, so callers must take only the first `got`
// bytes; what lies past them is left from earlier reads. An empty piece would look like the end of
// the file.
ssize_t ReadPiece(int fd, std::string& piece) {
  ssize_t got = 0;
  // A read cut short by a signal before it got anything is no failure; it is tried again.
  while ((got = read(fd, piece.data(), piece.size())) < 0 && errno == EINTR) {
  }
  return got;
}

// Hands the rest of the job read from `job` to `reader`, piece by piece.
void ReadRest(int job, const std::string& input, const std::function<void(std::string_view)>& reader) {
  // One buffer serves every read, so the view given to `reader` holds good only until that call
  // returns.
  std::string piece(kPieceSize, '\0');
  // Only a count of 0 ends the loop. A short read, say 100 bytes from a pipe, is passed on and
  // reading continues.
  for (ssize_t got; (got = ReadPiece(job, piece)) != 0;) {
    if (got < 0) throw InputError(Reason("cannot read " + input, errno));
    reader(std::string_view(piece).substr(0, static_cast<std::size_t>(got)));
  }
}

// Sets the pages `feed` gives its reader as a PDF into `pdf`. Returns the job's title.
std::string SetPages(const std::function<void(PrintedPageReader&)>& feed, const std::string& input, PaperSize paper,
                     bool large_print, ByteSink& pdf, const std::string& where, const std::optional<PageMark>& mark) {
  // Large print and the mark are set before the feed starts, because the feed is what adds pages
  // and the mark belongs to the first of them.
  PdfWriter writer(pdf, where, paper);
  if (large_print) writer.SetLargePrint();
  if (mark) writer.MarkNextPage(*mark);
  PrintedPageReader reader([&writer](const PrintedPage& page) { writer.AddPage(page); });
  feed(reader);
  reader.Finish();
  // Counted only after the reader has been told that its input is over. Throwing here skips
  // writer.Finish(), and the caller's Commit with it.
  if (writer.pages() == 0) throw InputError(input + " prints nothing; no PDF made");
  writer.Finish();
  // Asked for last, once the whole job has gone through the writer.
  return writer.title();
}

// A failure to work the solutions, named after the job's file.
template <typename Step>
void Worked(const std::string& input, Step step) {
  // Only SolutionsError is renamed. A step may also set pages, so a failure to write the PDF can
  // come up through here, and it must reach main as it is to keep its own exit status.
  try {
    step();
  } catch (const SolutionsError& error) {
    throw InputError(input + ": " + error.what());
  }
}

// The job's worked solutions, worked a job at a time as its bytes are read, so that no
// more than a job is held. The first job is worked before any output is opened, so that a
// file that is no job, or whose first key disagrees, makes nothing.
std::function<void(PrintedPageReader&)> SolutionsToSet(int job, const std::string& input, const std::string& first,
                                                       SolutionMethod method) {
  // State shared by the callback that receives worked text and by the function returned below. It
  // lives on the heap because both outlast this call.
  struct Streamed {
    // Optional because the callback needs the address of this struct before the solutions can be
    // built with it.
    std::optional<JobsSolutions> solutions;
    PrintedPageReader* reader = nullptr;
    std::string ready;  // worked before there was a reader
    // Set once Finish has been called ahead of the reader, so that the returned function neither
    // reads on nor finishes a second time.
    bool ended = false;
  };
  auto streamed = std::make_shared<Streamed>();
  // Holds a plain pointer on purpose: the callback is stored inside `solutions`, which Streamed
  // owns, so a shared_ptr here would keep the state alive for good.
  streamed->solutions.emplace(method, [state = streamed.get()](std::string_view worked) {
    // Worked text has two destinations: it is saved in `ready` until a reader is known, then goes
    // straight to that reader.
    if (state->reader != nullptr) return state->reader->Read(worked);
    state->ready += worked;
  });
  Worked(input, [&] { streamed->solutions->Read(first); });
  std::string piece(kPieceSize, '\0');
  // Reads on until some worked text appears or the input ends. A job longer than the first 64 KiB
  // piece takes further reads; if no text has come by the end of the file, Finish is called here,
  // so its errors too are raised before an output is opened.
  while (streamed->ready.empty() && !streamed->ended) {
    const ssize_t got = ReadPiece(job, piece);
    if (got < 0) throw InputError(Reason("cannot read " + input, errno));
    if (got == 0) {
      Worked(input, [&] { streamed->solutions->Finish(); });
      streamed->ended = true;
    } else {
      Worked(input, [&] { streamed->solutions->Read(std::string_view(piece).substr(0, static_cast<std::size_t>(got))); });
    }
  }
  return [streamed, job, input](PrintedPageReader& reader) {
    // The saved text must go in before anything newly worked, or the pages would come out of
    // order.
    reader.Read(streamed->ready);
    // Swapping with an empty string gives the memory back; clear() could keep it allocated.
    std::string().swap(streamed->ready);
    // The reader belongs to the caller and is used only while this call runs: the last text is
    // worked by the Finish below.
    streamed->reader = &reader;
    if (streamed->ended) return;
    ReadRest(job, input, [&](std::string_view piece) { Worked(input, [&] { streamed->solutions->Read(piece); }); });
    Worked(input, [&] { streamed->solutions->Finish(); });
  };
}

// What is set from the job: its own pages or its worked solutions, read as they come.
std::function<void(PrintedPageReader&)> PagesToSet(int job, const std::string& input, std::string first,
                                                   std::optional<SolutionMethod> solutions) {
  // This path reads and works the start of the job right now, while the other one reads nothing
  // more until SetPages calls the function.
  if (solutions) return SolutionsToSet(job, input, first, *solutions);
  // The function keeps its own copy of the name and takes over the first piece, since both must
  // last until the pages are set.
  return [job, input, first = std::move(first)](PrintedPageReader& reader) {
    reader.Read(first);
    ReadRest(job, input, [&reader](std::string_view piece) { reader.Read(piece); });
  };
}

// Copies the whole of `from`, wherever its offset stood, and leaves the offset at the end, so a
// later reader must rewind.
void CopyInto(int from, PdfOutput& to) {
  std::string piece(kPieceSize, '\0');
  lseek(from, 0, SEEK_SET);
  for (ssize_t got; (got = ReadPiece(from, piece)) != 0;) {
    if (got < 0) throw PrinterFailure(kDeviceFault, Reason("reading the PDF back", errno));
    const int error = to.sink().Write(std::string_view(piece).substr(0, static_cast<std::size_t>(got)));
    // The sink reports failure by returning an error number, which also decides the kind of
    // failure and so the exit status.
    if (error != 0) throw PrinterFailure(KindOfWriteError(error), Reason("writing " + to.name(), error));
  }
}

// The check code's mark on the first page of the worksheet that `first` begins.
std::optional<PageMark> CheckMarkOf(const CheckMarkAsked& asked, std::string_view first, const std::string& input) {
  if (asked.code.empty()) return std::nullopt;
  // Relies on main having refused a code that ReadCheckCode cannot read; an empty optional must
  // not be dereferenced.
  const CheckChoices choices = *ReadCheckCode(asked.code);
  // The mark and the messages show the code as MakeCheckCode writes it, not as it was typed.
  const std::string code = MakeCheckCode(choices);
  if (!StartsAWorksheet(first)) throw InputError(input + " is not a worksheet's job, which a check code goes on");
  // Another version's code would open another sheet on the student's phone.
  const ClassVersion rebuilt = RebuildVersion(choices);
  const std::string_view worksheet = rebuilt.worksheet();
  // The first page runs through its form feed: one found at index 1999 gives 2000 bytes. With no
  // form feed, find returns npos, adding 1 wraps it to 0, and the empty result makes the test
  // below compare the whole worksheet. Later pages are not compared.
  const std::string_view first_page = worksheet.substr(0, worksheet.find('\f') + 1);
  if (!std::string_view(first).starts_with(first_page.empty() ? worksheet : first_page)) {
    std::string sheet = rebuilt.sheet_number;
    std::erase(sheet, ' ');
    throw InputError("check code " + code + " is not the code of " + input + ": it rebuilds sheet " + sheet);
  }
  // Without a URL an empty square is passed on and nothing is encoded.
  return CheckCodeMark(code, asked.url.empty() ? ModuleSquare{} : QrencodeEncoder().Encode(CheckUrlWithCode(asked.url, code)),
                       worksheet);
}

// The order matters: the job is opened, its first piece read, the check code compared and the
// first solutions worked before any output is opened, so a bad job leaves OUT.pdf untouched.
// `output` may be empty only when `print` is set, which main ensures.
void Run(const std::string& input, const std::optional<std::string>& output, std::optional<SolutionMethod> solutions,
         bool large_print, bool print, const std::optional<std::string>& queue, int wait_seconds,
         const CheckMarkAsked& check) {
  const int job = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat job_status {};
  if (job < 0 || fstat(job, &job_status) != 0) throw InputError(Reason("cannot read " + input, errno));
  // Opening a directory for reading succeeds, so it is caught here. errno is not set at this
  // point, hence the explicit EISDIR.
  if (S_ISDIR(job_status.st_mode)) throw InputError(Reason("cannot read " + input, EISDIR));
  std::string first(kPieceSize, '\0');
  const ssize_t got = ReadPiece(job, first);
  if (got < 0) throw InputError(Reason("cannot read " + input, errno));
  if (got == 0) throw InputError(input + " is an empty job; no PDF made");
  // Cuts off the zero bytes of the buffer that the read did not fill, which would otherwise be
  // taken for part of the job.
  first.resize(static_cast<std::size_t>(got));
  // Must come before the next statement, which moves `first` away.
  const std::optional<PageMark> mark = CheckMarkOf(check, first, input);
  const auto pages = PagesToSet(job, input, std::move(first), solutions);
  const PaperSize paper = SystemPaperSize();
  if (!print) {
    PdfOutput file(*output, job_status);
    SetPages(pages, input, paper, large_print, file.sink(), file.name(), mark);
    // Reached only if every page was set; an exception from SetPages leaves without a commit.
    file.Commit();
    return;
  }
  // Made whole first, so what CUPS gets is what is kept.
  const int pdf = memfd_create("quorvane-pdf", MFD_CLOEXEC);
  if (pdf < 0) throw PrinterFailure(kDeviceFault, Reason("making the PDF", errno));
  FileSink in_memory(pdf);
  const std::string title = SetPages(pages, input, paper, large_print, in_memory, output.value_or("the PDF"), mark);
  // A name that cannot be used stops it before anything is printed; a copy that cannot be
  // written (a full disk) keeps the job from no printer: it is sent, and the failure said
  // after it.
  std::optional<PdfOutput> file;
  // Built outside the try block below, so that a failure here ends the run with nothing sent.
  if (output) file.emplace(*output, job_status);
  std::optional<PrinterFailure> not_kept;
  if (file) {
    try {
      CopyInto(pdf, *file);
      file->Commit();
    } catch (const PrinterFailure& failure) {
      // Kept for the end instead of thrown. The reset drops the uncommitted output now, before the
      // possibly long wait for the printer.
      not_kept = failure;
      file.reset();
    }
  }
  // Setting the pages, and the copy if there was one, left the offset at the end; without this
  // CUPS would be handed a descriptor with nothing left to read.
  lseek(pdf, 0, SEEK_SET);
  // Only the last part of the path names the document: out/week3.pdf gives week3.pdf, and with no
  // OUT.pdf the job's own file name is used.
  const std::string document = std::filesystem::path(output.value_or(input)).filename().string();
  const CupsJob sent = SubmitPdfToCups(queue, pdf, document, title, std::chrono::seconds(wait_seconds));
  std::printf("queue %s job %d\n", sent.queue.c_str(), sent.id);
  // Flushed at once so that the line for a printed job is out before a kept failure is reported on
  // standard error.
  std::fflush(stdout);
  // The job has been printed by now, yet the exit status still tells of the copy that could not be
  // kept.
  if (not_kept) throw *not_kept;
}

// Returns the status for main to return in turn; it does not exit by itself.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "quorvane-pdf: %s; see quorvane-pdf --help\n", message.c_str());
  return kPdfToolUsageError;
}

// The one line on standard error, and the reason alone where it was asked for.
int Failed(const std::string& message, const std::string& reason, int reason_fd, int status) {
  std::fprintf(stderr, "quorvane-pdf: %s\n", message.c_str());
  // A negative number means --reason-fd was not given.
  if (reason_fd >= 0) {
    const std::string line = reason + "\n";
    // The result is dropped on purpose: the message is already on standard error and the status
    // tells of the failure.
    [[maybe_unused]] const ssize_t written = write(reason_fd, line.data(), line.size());
  }
  return status;
}

// A descriptor number that is open.
std::optional<int> OpenDescriptor(const char* text) {
  char* end = nullptr;
  // strtol reports overflow only through errno and does not clear it on success, so an older error
  // would be mistaken for one.
  errno = 0;
  const long fd = std::strtol(text, &end, 10);
  // The whole text must be a number: "7" passes, "7x" stops at the x, and an empty text is
  // refused. The upper bound, 1048576, is tested while the value is still a long, so the casts
  // below cannot cut it.
  if (*text == '\0' || *end != '\0' || errno != 0 || fd < 0 || fd > 1 << 20) return std::nullopt;
  // F_GETFD changes nothing and fails for a number that is not open. As this runs while options
  // are read, before the job is opened, the number cannot be matched by the job's own descriptor.
  if (fcntl(static_cast<int>(fd), F_GETFD) < 0) return std::nullopt;
  return static_cast<int>(fd);
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"print", no_argument, nullptr, 'p'},   {"queue", required_argument, nullptr, 'q'},
      {"wait", required_argument, nullptr, 'w'},  {"reason-fd", required_argument, nullptr, 'r'},
      {"solutions", no_argument, nullptr, 's'}, {"method", required_argument, nullptr, 'm'},
      {"help", no_argument, nullptr, 'h'},    {"version", no_argument, nullptr, 'V'},
      {"large-print", no_argument, nullptr, 'l'},
      {"check-code", required_argument, nullptr, 'c'}, {"check-url", required_argument, nullptr, 'u'},
      {nullptr, 0, nullptr, 0},
  };
  bool print = false;
  std::optional<std::string> queue;
  std::optional<std::string> wait;
  int reason_fd = -1;
  bool solutions = false;
  bool large_print = false;
  std::optional<std::string> method;
  CheckMarkAsked check;
  // Silences getopt's own messages, so that a mistake gives just the line from UsageError.
  opterr = 0;
  // The letters of the options seen so far, one each.
  std::string given;
  // The leading "+" stops at the first argument that is no option, so options must come before
  // JOB.prn.
  for (int option; (option = getopt_long(argc, argv, "+", kOptions, nullptr)) != -1;) {
    // As quorvane-class: an option given twice is a mistake, not the second one's choice.
    if (option != '?' && given.find(static_cast<char>(option)) != std::string::npos) {
      // Sure to find an entry before the closing one, because the letter came from this same
      // table.
      const struct option* named = kOptions;
      while (named->val != option) ++named;
      return UsageError(std::string("--") + named->name + ": given twice");
    }
    given += static_cast<char>(option);
    switch (option) {
      case 'p':
        print = true;
        break;
      case 'q':
        queue = optarg;
        break;
      case 'w':
        wait = optarg;
        break;
      case 'r':
        if (const std::optional<int> fd = OpenDescriptor(optarg)) {
          reason_fd = *fd;
          break;
        }
        return UsageError("--reason-fd takes the number of an open file descriptor");
      case 'l':
        large_print = true;
        break;
      case 's':
        solutions = true;
        break;
      case 'm':
        method = optarg;
        break;
      case 'c':
        check.code = optarg;
        // Run dereferences the result of reading this code again, so an unreadable one must not
        // get past here.
        if (!ReadCheckCode(check.code)) return UsageError("--check-code: '" + check.code + "' has a typo");
        break;
      case 'u':
        check.url = optarg;
        if (const std::string problem = CheckUrlProblem(check.url); !problem.empty()) {
          return UsageError("--check-url: '" + check.url + "': " + problem);
        }
        break;
      case 'h':
        // Answers at once: options after this one are not looked at, and no file names are needed.
        return WriteCommandAnswer("quorvane-pdf", kUsage, stdout, stderr);
      case 'V':
        return WriteCommandAnswer("quorvane-pdf", "quorvane-pdf " QUORVANE_VERSION "\n", stdout, stderr);
      default:
        return UsageError(optopt != 0 && optopt != '?' ? std::string(argv[optind - 1]) + " needs a value"
                                                       : std::string("unknown option ") + argv[optind - 1]);
    }
  }
  const int files = argc - optind;
  // Combinations are judged only after all options are read, so their order on the command line
  // makes no difference.
  if (queue && !print) return UsageError("--queue goes with --print");
  if (queue && queue->empty()) return UsageError("--queue needs a queue's name");
  if (wait && !print) return UsageError("--wait goes with --print");
  if (method && !solutions) return UsageError("--method goes with --solutions");
  if (solutions && print) return UsageError("--solutions goes without --print");
  if (!check.url.empty() && check.code.empty()) return UsageError("--check-url goes with --check-code");
  if (!check.code.empty() && solutions) return UsageError("--check-code goes without --solutions");
  std::optional<SolutionMethod> worked;
  if (solutions) worked = method ? SolutionMethodNamed(*method) : SolutionMethod::kDefault;
  // `worked` can be empty here only when a name was given and not recognized, so `method` holds a
  // value for the message.
  if (solutions && !worked) {
    return UsageError("--method: '" + *method + "' is not factor, formula, square, elimination, substitution or cramer");
  }
  int wait_seconds = kDefaultWaitSeconds;
  if (wait) {
    char* end = nullptr;
    const long seconds = std::strtol(wait->c_str(), &end, 10);
    // Overflow needs no test of errno: strtol then returns the largest or smallest long, which the
    // range refuses. "30s" is refused because `end` stops at the s.
    if (wait->empty() || *end != '\0' || seconds < 1 || seconds > 3600) {
      return UsageError("--wait takes a whole number of seconds from 1 to 3600");
    }
    wait_seconds = static_cast<int>(seconds);
  }
  // With --print one or two names will do; without it exactly two are needed, which is what lets
  // Run use `output` unchecked on that path.
  if (print ? files < 1 || files > 2 : files != 2) {
    return UsageError(print ? "--print takes JOB.prn and at most OUT.pdf" : "give JOB.prn and OUT.pdf");
  }
  if (files == 2 && argv[optind + 1][0] == '\0') return UsageError("OUT.pdf is empty; name the PDF's file");
  // Asked before the job is opened, so an unknown paper size is reported even when the job could
  // not be read.
  if (const std::optional<std::string> refusal = SystemPaperRefusal()) {
    std::fprintf(stderr, "quorvane-pdf: %s\n", refusal->c_str());
    return kPdfToolUsageError;
  }
  // In place before Run can open an output, so a signal during the writing finds it ready.
  RemoveUnfinishedFilesOnSignals({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
  try {
    Run(argv[optind], files == 2 ? std::optional<std::string>(argv[optind + 1]) : std::nullopt, worked, large_print,
        print, queue, wait_seconds, check);
  } catch (const PrinterFailure& failure) {
    // Caught ahead of the general handler so that the kind of failure picks the status; the
    // descriptor gets the bare reason while standard error gets the full message.
    return Failed(failure.what(), failure.reason(), reason_fd, PdfToolStatusOf(failure.kind()));
  } catch (const std::exception& error) {
    // All other failures, InputError among them, count as an unusable job, and the same text goes
    // to both places.
    return Failed(error.what(), error.what(), reason_fd, kPdfToolJobUnusable);
  }
  return kPdfToolDone;
}
