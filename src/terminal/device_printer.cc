#include "terminal/device_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvane {
namespace {

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

const char* FailureOfWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kOutOfPaper;
    default:
      return kDeviceFault;
  }
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ') kept += c;
  }
  return kept;
}

// The last line the command wrote to its standard error, if any.
std::string LastLineOf(int fd) {
  std::string text;
  char buffer[4096];
  if (lseek(fd, 0, SEEK_SET) != 0) return "";
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t start = text.find_last_of('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

constexpr int kShellCannotExecute = 126;
constexpr int kShellCommandNotFound = 127;

}  // namespace

DevicePrinter::DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory)
    : setting_(lpt1_setting.value_or("")), working_directory_(std::move(working_directory)) {
  // A printer command that stops reading must show up as a failed write, not end us.
  signal(SIGPIPE, SIG_IGN);
}

DevicePrinter::~DevicePrinter() { Abandon(); }

void DevicePrinter::BeginJob(std::string_view sheet_number) {
  Abandon();
  if (setting_.empty()) {
    OpenNewSheetFile(sheet_number);
  } else if (setting_[0] == '|') {
    StartCommand(setting_.substr(1));
  } else {
    OpenAppendedPath(setting_);
  }
}

void DevicePrinter::OpenNewSheetFile(std::string_view sheet_number) {
  const std::filesystem::path folder = working_directory_ / "printouts";
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw PrinterFailure(kDeviceUnavailable, Reason("creating " + folder.string(), errno));
  }
  const std::string base = "sheet-" + WithoutBlanks(sheet_number);
  for (int copy = 1;; ++copy) {
    const std::filesystem::path path =
        folder / (base + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".prn");
    destination_ = path.string();
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) throw PrinterFailure(kDeviceUnavailable, Reason("creating " + destination_, errno));
  }
}

void DevicePrinter::OpenAppendedPath(const std::string& setting) {
  const std::filesystem::path path = working_directory_ / setting;
  destination_ = path.string();
  for (int attempt = 0; attempt < 2; ++attempt) {
    fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd_ >= 0 || errno != ENOENT) break;
    // Created only where nothing is, not even a dangling symbolic link.
    fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + destination_, errno));
}

void DevicePrinter::StartCommand(const std::string& command) {
  destination_ = "|" + command;
  int to_command[2];
  if (pipe2(to_command, O_CLOEXEC) != 0) throw PrinterFailure(kDeviceUnavailable, Reason("starting " + command, errno));
  command_errors_ = memfd_create("printer-command-errors", MFD_CLOEXEC);
  command_ = fork();
  if (command_ < 0) {
    const int error = errno;
    close(to_command[0]);
    close(to_command[1]);
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + command, error));
  }
  if (command_ == 0) {
    // The command's own output would land on our screen.
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(to_command[0], STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(command_errors_ >= 0 ? command_errors_ : nowhere, STDERR_FILENO);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(kShellCommandNotFound);
  }
  close(to_command[0]);
  fd_ = to_command[1];
}

void DevicePrinter::Send(std::string_view bytes) {
  if (fd_ < 0) throw PrinterFailure(kDeviceFault, "no print job is open");
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int error = errno;
      if (command_ > 0 && error == EPIPE) {
        FailFromCommand("the printer command stopped reading", WaitForCommand());
      }
      Abandon();
      throw PrinterFailure(FailureOfWriteError(error), Reason("writing " + destination_, error));
    }
    bytes.remove_prefix(written);
  }
}

void DevicePrinter::EndJob() {
  if (fd_ < 0) return;
  if (command_ > 0) {
    // A command that has already ended and left part of the job unread did not print it,
    // whatever its exit status says.
    int status = 0;
    int unread = 0;
    if (waitpid(command_, &status, WNOHANG) == command_) {
      command_ = -1;
      if (ioctl(fd_, FIONREAD, &unread) == 0 && unread > 0) {
        FailFromCommand("the printer command ended before reading the whole job", status);
      }
    } else {
      status = WaitForCommand();
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      Abandon();
      return;
    }
    FailFromCommand(WIFEXITED(status)
                        ? "the printer command exited with status " + std::to_string(WEXITSTATUS(status))
                        : "the printer command was ended by signal " + std::to_string(WTERMSIG(status)),
                    status);
  }
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    const int error = errno;
    Abandon();
    throw PrinterFailure(FailureOfWriteError(error), Reason("saving " + destination_, error));
  }
  const int closed = close(fd_);
  const int error = errno;
  fd_ = -1;
  if (closed != 0) throw PrinterFailure(FailureOfWriteError(error), Reason("closing " + destination_, error));
}

int DevicePrinter::WaitForCommand() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  int status = 0;
  while (command_ > 0 && waitpid(command_, &status, 0) < 0 && errno == EINTR) {
  }
  command_ = -1;
  return status;
}

void DevicePrinter::FailFromCommand(const std::string& what, int status) {
  const bool unstartable = WIFEXITED(status) && (WEXITSTATUS(status) == kShellCannotExecute ||
                                                 WEXITSTATUS(status) == kShellCommandNotFound);
  std::string reason = what + " (" + destination_ + ")";
  if (command_errors_ >= 0) {
    const std::string said = LastLineOf(command_errors_);
    if (!said.empty()) reason += ": " + said;
  }
  Abandon();
  throw PrinterFailure(unstartable ? kDeviceUnavailable : kDeviceFault, reason);
}

void DevicePrinter::Abandon() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (command_ > 0) {
    while (waitpid(command_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  command_ = -1;
  if (command_errors_ >= 0) close(command_errors_);
  command_errors_ = -1;
}

}  // namespace quorvane
