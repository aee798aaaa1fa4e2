/*
 * Runs a shell command for each job and feeds it the job through a pipe. BeginJob starts the
 * command, Send writes while watching for its end or a timeout, and EndJob closes the pipe, waits
 * and judges the result. Failures leave as PrinterFailure, with the end of the command's error
 * output added where the command itself failed. Abandon clears the state of a job, whether it
 * succeeded or not, and may be called again when nothing is left.
 */
#include "terminal/command_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "terminal/outside_text.h"

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kErrorOutputRead = 4096;
constexpr int kShellCannotExecute = 126;
constexpr int kShellCommandNotFound = 127;

// What the command wrote last to its standard error, read from the end only.
std::string ErrorOutputEnd(int fd) {
  // With 5000 bytes written, reading starts at 904 and takes the last 4096. An empty file or a
  // failed seek gives no text.
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return "";
  const off_t start = std::max<off_t>(0, size - static_cast<off_t>(kErrorOutputRead));
  std::string text(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = pread(fd, text.data(), text.size(), start);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// Bytes still in the pipe; a closed descriptor or a failed query counts as 0.
int Unread(int fd) {
  int unread = 0;
  return fd >= 0 && ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}

}  // namespace

CommandPrinter::CommandPrinter(std::string command, std::chrono::milliseconds timeout)
    : command_line_(std::move(command)), destination_("|" + command_line_), timeout_(timeout) {}

CommandPrinter::~CommandPrinter() { Abandon(); }

std::string CommandPrinter::Where() const { return QuotedSetting(destination_); }

void CommandPrinter::BeginJob(std::string_view) {
  Abandon();
  int to_command[2];
  // Close-on-exec keeps the write end out of the command. Holding a copy of it, the command would
  // never see the end of its own input.
  if (pipe2(to_command, O_CLOEXEC) != 0) {
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + QuotedSetting(command_line_), errno));
  }
  command_errors_ = memfd_create("printer-command-errors", MFD_CLOEXEC);
  std::vector<ChildProcess::Descriptor> descriptors = {{STDIN_FILENO, to_command[0]}};
  // Without the memory file the job still runs: ChildProcess then puts standard error on
  // /dev/null.
  if (command_errors_ >= 0) descriptors.push_back({STDERR_FILENO, command_errors_});
  try {
    // The command's own output would land on our screen.
    command_ = std::make_unique<ChildProcess>("/bin/sh", std::vector<std::string>{"sh", "-c", command_line_},
                                              descriptors);
  } catch (const std::system_error& error) {
    // No member owns the pipe yet, so Abandon would not close these two.
    close(to_command[0]);
    close(to_command[1]);
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + QuotedSetting(command_line_), error.code().value()));
  }
  // Our own copy of the read end tells, once the command has ended, whether it left
  // part of the job unread; its end is seen on the pidfd, not as a broken pipe.
  command_input_ = to_command[0];
  // A full pipe now fails the write at once instead of blocking, so that the timeout can apply.
  // The read end is a separate open file, and the command's input stays blocking.
  fcntl(to_command[1], F_SETFL, O_NONBLOCK);
  output_ = DeviceOutput(to_command[1], QuotedSetting(destination_));
}

void CommandPrinter::Send(std::string_view bytes) {
  try {
    output_.Send(bytes, [this] {
      switch (WaitUntilWritable(output_.fd(), command_->ended_descriptor(), timeout_)) {
        case DeviceWait::kWritable:
          return;
        case DeviceWait::kOtherEnded:
          FailFromCommand("the printer command ended before reading the whole job", WaitForCommand());
        case DeviceWait::kTimedOut:
          break;
      }
      // The order matters: Abandon destroys the ChildProcess, whose destructor would wait for a
      // command not left first.
      command_->Leave();  // left to end by itself: waiting for it is what timed out
      Abandon();
      throw PrinterFailure(kDeviceTimeout, QuotedSetting(destination_) + " took no byte for " + Seconds(timeout_));
    });
  } catch (const PrinterFailure&) {
    Abandon();
    throw;
  }
}

void CommandPrinter::EndJob() {
  if (!command_) return;
  const int status = WaitForCommand();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    FailFromCommand(WIFEXITED(status)
                        ? "the printer command exited with status " + std::to_string(WEXITSTATUS(status))
                        : "the printer command was ended by signal " + std::to_string(WTERMSIG(status)),
                    status);
  }
  // Status 0 is not enough: a command that reads 100 bytes of a 500-byte job and exits leaves 400
  // here.
  if (const int unread = Unread(command_input_); unread > 0) {
    FailFromCommand("the printer command ended with " + std::to_string(unread) + " bytes of the job unread", status);
  }
  Abandon();
}

int CommandPrinter::WaitForCommand() {
  // Closing our write end gives the command its end of input; one that reads until then would not
  // end otherwise.
  output_.Close();
  // The command has the whole job; it may take the timeout from its last byte read to end.
  int unread = Unread(command_input_);
  Clock::time_point deadline = Clock::now() + timeout_;
  for (;;) {
    if (const std::optional<int> status = command_->Ended()) return *status;
    // A changed count means that the command is still reading, so the timeout starts afresh. A
    // slow reader may thus take longer in all than one timeout.
    if (const int now_unread = Unread(command_input_); now_unread != unread) {
      unread = now_unread;
      deadline = Clock::now() + timeout_;
    }
    if (Clock::now() >= deadline) {
      command_->Leave();  // left to end by itself; the job may yet print
      Abandon();
      throw PrinterFailure(kDeviceTimeout, "the printer command " + QuotedSetting(destination_) + " did not end within " +
                                               Seconds(timeout_) + " of the job");
    }
    pollfd watched = {command_->ended_descriptor(), POLLIN, 0};
    // The pidfd wakes this only at the command's end, so it also wakes at least every 100 ms to
    // look at the unread count.
    poll(&watched, 1, std::min(100, MillisecondsUntil(deadline)));
  }
}

void CommandPrinter::FailFromCommand(const std::string& what, int status) {
  // The shell's 126 and 127 mean that the command could not be run, reported as an unavailable
  // device; anything else is a device fault.
  const bool unstartable = WIFEXITED(status) && (WEXITSTATUS(status) == kShellCannotExecute ||
                                                 WEXITSTATUS(status) == kShellCommandNotFound);
  std::string reason = what + " (" + QuotedSetting(destination_) + ")";
  if (command_errors_ >= 0) {
    // Must be read before Abandon closes the file.
    const std::string said = QuotedForMessage(ErrorOutputEnd(command_errors_));
    if (!said.empty()) reason += ": " + said;
  }
  Abandon();
  throw PrinterFailure(unstartable ? kDeviceUnavailable : kDeviceFault, reason);
}

void CommandPrinter::Abandon() {
  // The pipe closes before the command is destroyed, since that may wait for a command still
  // reading its input.
  output_.Close();
  command_.reset();
  for (int* fd : {&command_input_, &command_errors_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

}  // namespace quorvane
