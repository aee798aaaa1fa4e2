#include "terminal/device_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace quorvane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestQuote = 200;
constexpr std::size_t kErrorOutputRead = 4096;
// How often a FIFO with no reader yet is tried again.
constexpr std::chrono::milliseconds kReaderRetry{50};
constexpr char kCupsSetting[] = "cups";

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

// What the command wrote last to its standard error, read from the end only.
std::string ErrorOutputEnd(int fd) {
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size <= 0) return "";
  const off_t start = std::max<off_t>(0, size - static_cast<off_t>(kErrorOutputRead));
  std::string text(static_cast<std::size_t>(size - start), '\0');
  const ssize_t got = pread(fd, text.data(), text.size(), start);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

int Milliseconds(Clock::duration duration) {
  return static_cast<int>(std::max<std::int64_t>(
      0, std::chrono::ceil<std::chrono::milliseconds>(duration).count()));
}

// "30 s", or "0.2 s" for the short limits of tests.
std::string Seconds(std::chrono::milliseconds duration) {
  const std::string whole = std::to_string(duration.count() / 1000);
  if (duration.count() % 1000 == 0) return whole + " s";
  return whole + "." + std::to_string(duration.count() % 1000 / 100) + " s";
}

constexpr int kShellCannotExecute = 126;
constexpr int kShellCommandNotFound = 127;

}  // namespace

std::string QuotedForMessage(std::string_view text) {
  // The last line that holds anything but blanks and control characters.
  std::string_view line;
  for (std::size_t end = text.size(); end > 0 && line.empty();) {
    const std::size_t start = text.find_last_of("\r\n", end - 1);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view candidate = text.substr(from, end - from);
    if (std::any_of(candidate.begin(), candidate.end(), [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7F; })) {
      line = candidate;
    }
    if (start == std::string_view::npos) break;
    end = start;
  }
  std::string quoted;
  for (std::size_t at = 0; at < line.size() && quoted.size() < kLongestQuote; ++at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // C1 controls in UTF-8 (U+0080 to U+009F) act on terminals as ESC sequences do.
    if (byte == 0xC2 && at + 1 < line.size() && static_cast<unsigned char>(line[at + 1]) < 0xA0) {
      ++at;
      continue;
    }
    quoted += static_cast<char>(byte);
  }
  if (quoted.size() < line.size() && quoted.size() >= kLongestQuote) {
    // Cut at a character's start, never inside one.
    while (!quoted.empty() && (static_cast<unsigned char>(quoted.back()) & 0xC0) == 0x80) quoted.pop_back();
    if (!quoted.empty() && static_cast<unsigned char>(quoted.back()) >= 0xC0) quoted.pop_back();
    quoted += "...";
  }
  return quoted;
}

DevicePrinter::DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory,
                             std::filesystem::path pdf_tool, std::chrono::milliseconds timeout)
    : setting_(lpt1_setting.value_or("")),
      working_directory_(std::move(working_directory)),
      pdf_tool_(std::move(pdf_tool)),
      timeout_(timeout) {
  if (setting_.empty()) {
    mapping_ = Mapping::kSheetFiles;
  } else if (setting_ == kCupsSetting) {
    mapping_ = Mapping::kCups;
  } else if (setting_.rfind(std::string(kCupsSetting) + ":", 0) == 0) {
    mapping_ = Mapping::kCups;
    // "cups:" alone is the default destination, as "cups" is.
    if (setting_.size() > std::strlen(kCupsSetting) + 1) queue_ = setting_.substr(std::strlen(kCupsSetting) + 1);
  } else if (setting_[0] == '|') {
    mapping_ = Mapping::kCommand;
  } else {
    mapping_ = Mapping::kPath;
  }
  // A printer command that stops reading must show up as a failed write, not end us.
  signal(SIGPIPE, SIG_IGN);
}

DevicePrinter::~DevicePrinter() { Abandon(); }

void DevicePrinter::BeginJob(std::string_view sheet_number) {
  Abandon();
  switch (mapping_) {
    case Mapping::kSheetFiles:
    case Mapping::kCups:
      OpenNewSheetFile(sheet_number);
      jobs_.push_back({"sheet " + WithoutBlanks(sheet_number) + ": " + Shown(destination_), false});
      return;
    case Mapping::kCommand:
      StartCommand(setting_.substr(1));
      break;
    case Mapping::kPath:
      OpenAppendedPath(setting_);
      break;
  }
  jobs_.push_back({"sheet " + WithoutBlanks(sheet_number) + ": " + QuotedForMessage(setting_), false});
}

std::vector<std::string> DevicePrinter::summary() const {
  std::vector<std::string> lines;
  for (const JobRecord& job : jobs_) lines.push_back(job.ended ? job.line : job.line + " (failed)");
  return lines;
}

std::string DevicePrinter::Shown(const std::string& path) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(working_directory_);
  return QuotedForMessage(relative.empty() || *relative.begin() == ".." ? path : relative.string());
}

void DevicePrinter::OpenNewSheetFile(std::string_view sheet_number) {
  const std::filesystem::path folder = working_directory_ / "printouts";
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw PrinterFailure(kDeviceUnavailable, Reason("creating " + folder.string(), errno));
  }
  const std::string base = "sheet-" + WithoutBlanks(sheet_number);
  for (int copy = 1;; ++copy) {
    const std::filesystem::path path = folder / (base + (copy == 1 ? "" : "-" + std::to_string(copy)) + ".prn");
    destination_ = path.string();
    // Both names must be new: the job's PDF will be set beside it.
    struct stat existing {};
    if (lstat(std::filesystem::path(path).replace_extension(".pdf").c_str(), &existing) == 0) continue;
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) throw PrinterFailure(kDeviceUnavailable, Reason("creating " + destination_, errno));
  }
}

void DevicePrinter::OpenAppendedPath(const std::string& setting) {
  const std::filesystem::path path = working_directory_ / setting;
  destination_ = path.string();
  const Clock::time_point deadline = Clock::now() + timeout_;
  // Without O_NONBLOCK a FIFO with no reader would hold the open for ever.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  for (int created = 0;;) {
    fd_ = open(path.c_str(), kFlags);
    if (fd_ >= 0) return;
    if (errno == ENOENT && created++ == 0) {
      // Created only where nothing is, not even a dangling symbolic link.
      fd_ = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
      if (fd_ >= 0) return;
      if (errno == EEXIST) continue;
    }
    if (errno != ENXIO) break;
    if (Clock::now() >= deadline) {
      throw PrinterFailure(kDeviceTimeout, "nothing reads " + QuotedForMessage(destination_) + " after " +
                                               Seconds(timeout_));
    }
    std::this_thread::sleep_for(kReaderRetry);
  }
  throw PrinterFailure(kDeviceUnavailable, Reason("opening " + QuotedForMessage(destination_), errno));
}

void DevicePrinter::StartCommand(const std::string& command) {
  destination_ = "|" + command;
  int to_command[2];
  if (pipe2(to_command, O_CLOEXEC) != 0) {
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + QuotedForMessage(command), errno));
  }
  command_errors_ = memfd_create("printer-command-errors", MFD_CLOEXEC);
  command_ = fork();
  if (command_ < 0) {
    const int error = errno;
    close(to_command[0]);
    close(to_command[1]);
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + QuotedForMessage(command), error));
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
  // Our own copy of the read end tells, once the command has ended, whether it left
  // part of the job unread; its end is seen on the pidfd, not as a broken pipe.
  command_input_ = to_command[0];
  command_ended_ = static_cast<int>(syscall(SYS_pidfd_open, command_, 0));
  fd_ = to_command[1];
  fcntl(fd_, F_SETFL, O_NONBLOCK);
}

void DevicePrinter::Send(std::string_view bytes) {
  if (fd_ < 0) throw PrinterFailure(kDeviceFault, "no print job is open");
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      WaitUntilWritable();
      continue;
    }
    const int error = written < 0 ? errno : EIO;
    Abandon();
    throw PrinterFailure(FailureOfWriteError(error), Reason("writing " + QuotedForMessage(destination_), error));
  }
}

void DevicePrinter::WaitUntilWritable() {
  const Clock::time_point deadline = Clock::now() + timeout_;
  for (;;) {
    pollfd watched[2] = {{fd_, POLLOUT, 0}, {command_ended_, POLLIN, 0}};
    const int ready = poll(watched, command_ended_ >= 0 ? 2 : 1, Milliseconds(deadline - Clock::now()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0 && watched[1].revents != 0) {
      FailFromCommand("the printer command ended before reading the whole job", WaitForCommand());
    }
    if (ready != 0) return;
    command_ = -1;  // left to end by itself: waiting for it is what timed out
    Abandon();
    throw PrinterFailure(kDeviceTimeout, QuotedForMessage(destination_) + " took no byte for " + Seconds(timeout_));
  }
}

void DevicePrinter::EndJob() {
  if (fd_ < 0) return;
  if (command_ > 0) {
    const int status = WaitForCommand();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      FailFromCommand(WIFEXITED(status)
                          ? "the printer command exited with status " + std::to_string(WEXITSTATUS(status))
                          : "the printer command was ended by signal " + std::to_string(WTERMSIG(status)),
                      status);
    }
    int unread = 0;
    if (command_input_ >= 0 && ioctl(command_input_, FIONREAD, &unread) == 0 && unread > 0) {
      FailFromCommand("the printer command ended with " + std::to_string(unread) + " bytes of the job unread", status);
    }
    Abandon();
    jobs_.back().ended = true;
    return;
  }
  SaveAndClose();
  if (mapping_ == Mapping::kSheetFiles || mapping_ == Mapping::kCups) SetAsPdf();
  jobs_.back().ended = true;
}

void DevicePrinter::SaveAndClose() {
  if (fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    const int error = errno;
    Abandon();
    throw PrinterFailure(FailureOfWriteError(error), Reason("saving " + QuotedForMessage(destination_), error));
  }
  const int closed = close(fd_);
  const int error = errno;
  fd_ = -1;
  if (closed != 0) {
    throw PrinterFailure(FailureOfWriteError(error), Reason("closing " + QuotedForMessage(destination_), error));
  }
}

// The job is whole and saved: quorvane-pdf sets it as a PDF beside it and, for CUPS,
// sends that. It says what it did in one line, on standard output when it did it and on
// standard error when it failed.
void DevicePrinter::SetAsPdf() {
  const std::string pdf = std::filesystem::path(destination_).replace_extension(".pdf").string();
  std::vector<std::string> arguments = {"quorvane-pdf"};
  if (mapping_ == Mapping::kCups) {
    arguments.push_back("--print");
    if (queue_) {
      arguments.push_back("--queue");
      arguments.push_back(*queue_);
    }
  }
  arguments.push_back(destination_);
  arguments.push_back(pdf);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const int said = memfd_create("quorvane-pdf-output", MFD_CLOEXEC);
  const int errors = memfd_create("quorvane-pdf-errors", MFD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, said, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  pid_t tool = -1;
  const int spawned = posix_spawn(&tool, pdf_tool_.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0) {
    while (waitpid(tool, &status, 0) < 0 && errno == EINTR) {
    }
  }
  const std::string output = ErrorOutputEnd(said);
  const std::string error_output = ErrorOutputEnd(errors);
  close(said);
  close(errors);
  if (spawned != 0) {
    throw PrinterFailure(kDeviceUnavailable, Reason("starting " + pdf_tool_.string(), spawned));
  }
  struct stat made {};
  if (lstat(pdf.c_str(), &made) == 0) jobs_.back().line += " " + Shown(pdf);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    const std::string done = QuotedForMessage(output);
    if (!done.empty()) jobs_.back().line += ", " + done;
    return;
  }
  // "quorvane-pdf: Device unavailable (queue office is stopped)" keeps its failure's name.
  std::string line = QuotedForMessage(error_output);
  const std::string prefix = "quorvane-pdf: ";
  if (line.rfind(prefix, 0) == 0) line.erase(0, prefix.size());
  for (const char* failure : {kOutOfPaper, kDeviceUnavailable, kDeviceFault, kDeviceTimeout}) {
    const std::string opening = std::string(failure) + " (";
    if (line.rfind(opening, 0) == 0 && line.back() == ')') {
      throw PrinterFailure(failure, line.substr(opening.size(), line.size() - opening.size() - 1));
    }
  }
  if (line.empty()) {
    line = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                             : "ended by signal " + std::to_string(WTERMSIG(status));
  }
  throw PrinterFailure(kDeviceFault, "setting " + Shown(destination_) + " as a PDF: " + line);
}

int DevicePrinter::WaitForCommand() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  // The command has the whole job; it may take the timeout from its last byte read to end.
  int unread = 0;
  Clock::time_point deadline = Clock::now() + timeout_;
  int status = 0;
  while (command_ > 0) {
    const pid_t ended = waitpid(command_, &status, WNOHANG);
    if (ended == command_ || (ended < 0 && errno != EINTR)) break;
    int now_unread = 0;
    if (command_input_ >= 0 && ioctl(command_input_, FIONREAD, &now_unread) == 0 && now_unread != unread) {
      unread = now_unread;
      deadline = Clock::now() + timeout_;
    }
    if (Clock::now() >= deadline) {
      const std::string shown = QuotedForMessage(destination_);
      const std::chrono::milliseconds limit = timeout_;
      command_ = -1;  // left to end by itself; the job may yet print
      Abandon();
      throw PrinterFailure(kDeviceTimeout,
                           "the printer command " + shown + " did not end within " + Seconds(limit) + " of the job");
    }
    pollfd watched = {command_ended_, POLLIN, 0};
    poll(&watched, 1, std::min(100, Milliseconds(deadline - Clock::now())));
  }
  command_ = -1;
  return status;
}

void DevicePrinter::FailFromCommand(const std::string& what, int status) {
  const bool unstartable = WIFEXITED(status) && (WEXITSTATUS(status) == kShellCannotExecute ||
                                                 WEXITSTATUS(status) == kShellCommandNotFound);
  std::string reason = what + " (" + QuotedForMessage(destination_) + ")";
  if (command_errors_ >= 0) {
    const std::string said = QuotedForMessage(ErrorOutputEnd(command_errors_));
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
  for (int* fd : {&command_ended_, &command_input_, &command_errors_}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

}  // namespace quorvane
