/*
 * Runs quorvane-pdf to its end and turns the way it ended into a return value or an exception. The
 * tool's standard output and its reason for failing go to two memory files, read only after Wait()
 * has returned, so the tool cannot stall on a full pipe. What it said on standard output travels
 * with a PdfToolFailure, since a run may fail after part of its work is done.
 */
#include "terminal/pdf_tool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <system_error>

#include "pdf/pdf_tool_status.h"
#include "platform/printer.h"
#include "terminal/child_process.h"
#include "terminal/device_output.h"
#include "terminal/outside_text.h"

namespace quorvane {
namespace {

// The descriptor quorvane-pdf is given for its reason.
constexpr int kReasonDescriptor = 3;

// A memory file for the tool to write to, read back once it has ended.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name) : fd_(memfd_create(name, MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (fd_ >= 0) close(fd_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  int fd() const { return fd_; }
  std::string Text() const {
    std::string text;
    char piece[4096];
    for (off_t at = 0;;) {
      // pread takes its own offset, as the shared file offset may stand where the tool's writing
      // left it. A failed read ends the text, so a descriptor that could not be made reads as "".
      const ssize_t got = pread(fd_, piece, sizeof piece, at);
      if (got <= 0) return text;
      text.append(piece, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  int fd_;
};

}  // namespace

std::string PdfTool::Run(const std::vector<std::string>& arguments, const std::string& step) const {
  MemoryFile said("quorvane-pdf-output");
  MemoryFile reason("quorvane-pdf-reason");
  std::vector<std::string> argv = {"quorvane-pdf", std::string(kPdfToolReasonOption) + "=" + std::to_string(kReasonDescriptor)};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  int status = 0;
  try {
    ChildProcess tool(program_.string(), argv, {{STDOUT_FILENO, said.fd()}, {kReasonDescriptor, reason.fd()}});
    status = tool.Wait();
  } catch (const std::system_error& error) {
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + program_.string(), error.code().value()));
  }
  const std::string done = QuotedForMessage(said.Text());
  if (WIFEXITED(status) && WEXITSTATUS(status) == kPdfToolDone) return done;
  const std::string why = QuotedForMessage(reason.Text());
  // A reason counts only from a tool that exited; one ended by a signal is reported by its signal
  // number, whatever it wrote.
  if (WIFEXITED(status) && !why.empty()) {
    if (const std::optional<PrinterFailureKind> kind = PrinterFailureOfPdfToolStatus(WEXITSTATUS(status))) {
      throw PdfToolFailure(*kind, why, done);
    }
    if (WEXITSTATUS(status) == kPdfToolJobUnusable) throw JobRefused(step, why);
    throw PdfToolFailure(kDeviceFault, step + ": " + why, done);
  }
  throw PdfToolFailure(kDeviceFault,
                       step + ": " + (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                        : "ended by signal " + std::to_string(WTERMSIG(status))),
                       done);
}

}  // namespace quorvane
