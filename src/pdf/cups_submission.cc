/*
 * Sends an open PDF to a CUPS queue and waits for the outcome, reporting failures as
 * PrinterFailure. SubmitPdfToCups connects, looks up the destination, asks whether the queue
 * prints, creates the job, streams the file and then polls the job until it is completed, fails or
 * runs out of time. These steps share one HTTP connection and depend on their order, since later
 * ones use the destination, its details and the job id that earlier ones obtained. The libcups
 * functions are reached through a table of pointers filled at first use, and the deleters of the
 * unique_ptrs go through the same table.
 */
#include "pdf/cups_submission.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/printer.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

// How often the job's state is asked while it waits.
constexpr std::chrono::milliseconds kFollowInterval{100};

// libcups, opened only when a job is sent: linked in, it and what it pulls in (TLS,
// Kerberos, DNS-SD) would double the start and the memory of every PDF made.
struct Cups {
// Declares a member with the name and exact type of a libcups function and fills it by looking up
// that name. decltype does not evaluate its operand, so the program gets no link-time reference to
// libcups.
#define QUORVANE_CUPS_FUNCTION(name) decltype(&::name) name = reinterpret_cast<decltype(&::name)>(Find(#name))
  // Has to stay above the function members: members are initialized in the order of their
  // declaration, and the initializers below call Find, which reads this handle.
  void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  void* Find(const char* name) const {
    void* function = library != nullptr ? dlsym(library, name) : nullptr;
    // Covers a library that did not open as well as a function it lacks. The first failed lookup
    // throws, so dlerror still tells of that failure.
    if (function == nullptr) {
      throw PrinterFailure(kDeviceUnavailable, std::string("libcups cannot be used (") + dlerror() + ")");
    }
    return function;
  }
  QUORVANE_CUPS_FUNCTION(cupsGetNamedDest);
  QUORVANE_CUPS_FUNCTION(cupsFreeDests);
  QUORVANE_CUPS_FUNCTION(cupsCopyDestInfo);
  QUORVANE_CUPS_FUNCTION(cupsFreeDestInfo);
  QUORVANE_CUPS_FUNCTION(cupsCreateDestJob);
  QUORVANE_CUPS_FUNCTION(cupsStartDestDocument);
  QUORVANE_CUPS_FUNCTION(cupsWriteRequestData);
  QUORVANE_CUPS_FUNCTION(cupsFinishDestDocument);
  QUORVANE_CUPS_FUNCTION(cupsCancelDestJob);
  QUORVANE_CUPS_FUNCTION(cupsLastError);
  QUORVANE_CUPS_FUNCTION(cupsLastErrorString);
  QUORVANE_CUPS_FUNCTION(cupsGetOption);
  QUORVANE_CUPS_FUNCTION(cupsDoRequest);
  QUORVANE_CUPS_FUNCTION(cupsUser);
  QUORVANE_CUPS_FUNCTION(ippNewRequest);
  QUORVANE_CUPS_FUNCTION(ippAddString);
  QUORVANE_CUPS_FUNCTION(ippAddStrings);
  QUORVANE_CUPS_FUNCTION(ippAddInteger);
  QUORVANE_CUPS_FUNCTION(ippFindAttribute);
  QUORVANE_CUPS_FUNCTION(ippGetInteger);
  QUORVANE_CUPS_FUNCTION(ippGetCount);
  QUORVANE_CUPS_FUNCTION(ippGetString);
  QUORVANE_CUPS_FUNCTION(ippDelete);
  QUORVANE_CUPS_FUNCTION(ippGetBoolean);
  QUORVANE_CUPS_FUNCTION(httpConnect2);
  QUORVANE_CUPS_FUNCTION(httpClose);
  QUORVANE_CUPS_FUNCTION(httpReconnect2);
  QUORVANE_CUPS_FUNCTION(httpError);
  QUORVANE_CUPS_FUNCTION(cupsServer);
  QUORVANE_CUPS_FUNCTION(ippPort);
  QUORVANE_CUPS_FUNCTION(cupsEncryption);
#undef QUORVANE_CUPS_FUNCTION
};

// Built on the first call, by one thread only, as a local static is. If building throws, the next
// call tries again.
const Cups& CupsLibrary() {
  static const Cups cups;
  return cups;
}

// cupsFreeDests frees an array of destinations; the one from cupsGetNamedDest counts as an array
// of 1.
struct DestFree {
  void operator()(cups_dest_t* dest) const { CupsLibrary().cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;

struct InfoFree {
  void operator()(cups_dinfo_t* info) const { CupsLibrary().cupsFreeDestInfo(info); }
};

struct IppFree {
  void operator()(ipp_t* ipp) const { CupsLibrary().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppFree>;

// libcups keeps only its last error, so call this before another libcups call can replace it. The
// text is returned as a copy.
std::string CupsReason() {
  const char* reason = CupsLibrary().cupsLastErrorString();
  return reason != nullptr && *reason != '\0' ? reason : "no reason given";
}

// A missing option gives an empty string, which the caller cannot tell from an option set to
// nothing.
std::string Option(const cups_dest_t* dest, const char* name) {
  const char* value = CupsLibrary().cupsGetOption(name, dest->num_options, dest->options);
  return value != nullptr ? value : "";
}

struct HttpClose {
  void operator()(http_t* http) const { CupsLibrary().httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpClose>;

constexpr int kConnectMilliseconds = 30'000;

// Where the job was going, in a failure before the server has named the queue.
std::string Destination(const std::optional<std::string>& queue) {
  return queue ? "queue " + *queue : "the default CUPS destination";
}

// The server libcups finds, reached once for the whole submission.
Http Connect(const std::optional<std::string>& queue) {
  const Cups& cups = CupsLibrary();
  std::string server = cups.cupsServer();
  // Made without connecting (a time of 0), so the reason a connection fails is kept.
  Http http(cups.httpConnect2(server.c_str(), cups.ippPort(), nullptr, AF_UNSPEC, cups.cupsEncryption(), 1, 0, nullptr));
  // A name that starts with a slash is the path of a local socket and has no port. The port is
  // added only after httpConnect2 has taken the bare name; from here on the string serves the
  // message, as in "localhost:631".
  if (server[0] != '/') server += ":" + std::to_string(cups.ippPort());
  if (!http || cups.httpReconnect2(http.get(), kConnectMilliseconds, nullptr) != 0) {
    // Without a connection object there is no error to ask for, so ENOMEM stands in. An error of 0
    // has no system text, and libcups' own reason is used.
    const int error = http ? cups.httpError(http.get()) : ENOMEM;
    throw PrinterFailure(kDeviceUnavailable, Destination(queue) + ": cannot reach the CUPS server " + server + ": " +
                                                 (error != 0 ? std::strerror(error) : CupsReason()));
  }
  return http;
}

Dest NamedDest(http_t* http, const std::optional<std::string>& queue) {
  // A null name asks libcups for the default destination.
  Dest dest(CupsLibrary().cupsGetNamedDest(http, queue ? queue->c_str() : nullptr, nullptr));
  if (!dest) {
    throw PrinterFailure(kDeviceUnavailable, (queue ? "no CUPS queue \"" + *queue + "\"" : std::string("no default CUPS destination")) +
                                                 ": " + CupsReason());
  }
  return dest;
}

// A queue that would keep the job without printing it, by its attributes as the server
// gives them now.
void ThrowIfNotPrinting(http_t* http, const cups_dest_t* dest, const std::string& waiting) {
  const Cups& cups = CupsLibrary();
  Ipp request(cups.ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
  const std::string uri = Option(dest, "printer-uri-supported");
  cups.ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  static const char* const kWanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                        "printer-is-accepting-jobs"};
  // The 4 is the length of kWanted and must change with it.
  cups.ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kWanted);
  Ipp response(cups.cupsDoRequest(http, request.release(), "/"));
  const std::string name = dest->name;
  // The IPP status codes up to this one are forms of success, such as success with some attributes
  // ignored.
  if (!response || cups.cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    throw PrinterFailure(kDeviceUnavailable, "asking queue " + name + " for its state: " + CupsReason() + waiting);
  }
  std::string message;
  // The readable message is tried first and the keywords only if it gave nothing. The first usable
  // value wins, and the keyword "none" is not one: an empty message with reasons "none" ends as
  // "no reason given".
  for (const char* attribute_name : {"printer-state-message", "printer-state-reasons"}) {
    ipp_attribute_t* attribute = cups.ippFindAttribute(response.get(), attribute_name, IPP_TAG_ZERO);
    for (int i = 0; attribute != nullptr && message.empty() && i < cups.ippGetCount(attribute); ++i) {
      const char* text = cups.ippGetString(attribute, i, nullptr);
      if (text != nullptr && *text != '\0' && std::strcmp(text, "none") != 0) message = text;
    }
  }
  if (message.empty()) message = "no reason given";
  ipp_attribute_t* accepting = cups.ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  // An attribute the server leaves out does not count against the queue; only an explicit false,
  // or a stopped state below, throws.
  if (accepting != nullptr && !cups.ippGetBoolean(accepting, 0)) {
    throw PrinterFailure(kDeviceUnavailable, "queue " + name + " is not accepting jobs: " + message + waiting);
  }
  ipp_attribute_t* state = cups.ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM);
  if (state != nullptr && cups.ippGetInteger(state, 0) == IPP_PSTATE_STOPPED) {
    throw PrinterFailure(kDeviceUnavailable, "queue " + name + " is stopped: " + message + waiting);
  }
}

struct JobState {
  ipp_jstate_t state;
  std::string reasons;
};

// Failures here are device faults, not unavailability, because the job has already been handed
// over.
JobState StateOfJob(http_t* http, const cups_dest_t* dest, int id) {
  Ipp request(CupsLibrary().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES));
  const std::string uri = Option(dest, "printer-uri-supported");
  CupsLibrary().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  CupsLibrary().ippAddInteger(request.get(), IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
  CupsLibrary().ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, CupsLibrary().cupsUser());
  static const char* const kWanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
  CupsLibrary().ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kWanted);
  // cupsDoRequest takes the request and frees it.
  Ipp response(CupsLibrary().cupsDoRequest(http, request.release(), "/"));
  if (!response || CupsLibrary().cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    throw PrinterFailure(kDeviceFault, "following job " + std::string(dest->name) + "-" + std::to_string(id) + ": " +
                                           CupsReason());
  }
  // If the server gives no state, the job counts as pending and is polled on until the deadline.
  JobState job{IPP_JSTATE_PENDING, ""};
  if (ipp_attribute_t* state = CupsLibrary().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM)) {
    job.state = static_cast<ipp_jstate_t>(CupsLibrary().ippGetInteger(state, 0));
  }
  for (const char* name : {"job-printer-state-message", "job-state-reasons"}) {
    ipp_attribute_t* attribute = CupsLibrary().ippFindAttribute(response.get(), name, IPP_TAG_ZERO);
    // The keywords are skipped once the printer's message gave a reason. Within one attribute the
    // usable values are joined, so "a", "none" and "b" become "a, b".
    if (attribute == nullptr || !job.reasons.empty()) continue;
    for (int i = 0; i < CupsLibrary().ippGetCount(attribute); ++i) {
      const char* text = CupsLibrary().ippGetString(attribute, i, nullptr);
      if (text == nullptr || *text == '\0' || std::strcmp(text, "none") == 0) continue;
      job.reasons += (job.reasons.empty() ? "" : ", ") + std::string(text);
    }
  }
  if (job.reasons.empty()) job.reasons = "no reason given";
  return job;
}

}  // namespace

CupsJob SubmitPdfToCups(const std::optional<std::string>& queue, int pdf_fd, const std::string& document_name,
                        const std::string& title, std::chrono::milliseconds follow_limit) {
  // Declared before dest and info so that it is destroyed after them; http only borrows the
  // pointer.
  Http connection = Connect(queue);
  http_t* const http = connection.get();
  Dest dest = NamedDest(http, queue);
  const std::string name = dest->name;
  // Asked before a job is created, so a queue that is stopped or rejects jobs is reported without
  // leaving one behind. The empty text says there is no job to mention.
  ThrowIfNotPrinting(http, dest.get(), "");
  std::unique_ptr<cups_dinfo_t, InfoFree> info(CupsLibrary().cupsCopyDestInfo(http, dest.get()));
  if (!info) throw PrinterFailure(kDeviceUnavailable, "asking queue " + name + " what it takes: " + CupsReason());
  int id = 0;
  if (CupsLibrary().cupsCreateDestJob(http, dest.get(), info.get(), &id, title.c_str(), 0, nullptr) != IPP_STATUS_OK) {
    throw PrinterFailure(kDeviceUnavailable, "queue " + name + " refused the job: " + CupsReason());
  }
  // Queue "office" and id 12 give "office-12".
  const std::string job = name + "-" + std::to_string(id);
  // Never returns: it cancels the job, so that no partial document stays queued, and then throws.
  // The reason is a string made before the call, so canceling cannot change the error it quotes.
  auto fail_sending = [&](const std::string& reason) {
    CupsLibrary().cupsCancelDestJob(http, dest.get(), id);
    throw PrinterFailure(kDeviceFault, "sending job " + job + " to queue " + name + ": " + reason);
  };
  // The final 1 marks this as the job's last document. HTTP_STATUS_CONTINUE means the server is
  // ready for the data.
  if (CupsLibrary().cupsStartDestDocument(http, dest.get(), info.get(), id, document_name.c_str(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    fail_sending(CupsReason());
  }
  char buffer[64 * 1024];
  // Reads from the descriptor's current position to its end, where read returns 0. An interrupted
  // read is tried again.
  for (ssize_t got; (got = read(pdf_fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail_sending(std::string("reading the PDF: ") + std::strerror(errno));
    if (CupsLibrary().cupsWriteRequestData(http, buffer, static_cast<std::size_t>(got)) != HTTP_STATUS_CONTINUE) {
      fail_sending(CupsReason());
    }
  }
  if (CupsLibrary().cupsFinishDestDocument(http, dest.get(), info.get()) != IPP_STATUS_OK) fail_sending(CupsReason());

  // From here on the job is complete and failures no longer cancel it. This text goes to the
  // messages for jobs left waiting, not for canceled or aborted ones.
  const std::string stays = "; job " + job + " stays in the queue";
  // A steady clock, so setting the system time does not move the deadline.
  const Clock::time_point deadline = Clock::now() + follow_limit;
  for (;;) {
    const JobState state = StateOfJob(http, dest.get(), id);
    switch (state.state) {
      case IPP_JSTATE_COMPLETED:
        return {name, id};
      case IPP_JSTATE_HELD:
        throw PrinterFailure(kDeviceFault, "job " + job + " is held by queue " + name + ": " + state.reasons + stays);
      case IPP_JSTATE_CANCELED:
      case IPP_JSTATE_ABORTED:
        throw PrinterFailure(kDeviceFault, "job " + job + " on queue " + name + " was " +
                                               (state.state == IPP_JSTATE_CANCELED ? "canceled: " : "aborted: ") +
                                               state.reasons);
      case IPP_JSTATE_STOPPED:
        throw PrinterFailure(kDeviceFault, "job " + job + " on queue " + name + " stopped: " + state.reasons + stays);
      default:
        break;
    }
    // A job may look merely pending while its queue has stopped. Asking after the job's own state
    // lets a job that completed just before the stop count as printed.
    ThrowIfNotPrinting(http, dest.get(), stays);
    // Tested after the state was asked, so even a limit of 0 looks at the job once.
    if (Clock::now() >= deadline) {
      throw PrinterFailure(kDeviceTimeout, "job " + job + " on queue " + name + " not printed within " +
                                               std::to_string(follow_limit.count() / 1000) + " s: " + state.reasons +
                                               stays);
    }
    std::this_thread::sleep_for(kFollowInterval);
  }
}

}  // namespace quorvane
