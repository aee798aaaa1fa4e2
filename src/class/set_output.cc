#include "class/set_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

#include "class/class_pdf.h"
#include "pdf/temporary_file.h"

namespace quorvane {
namespace {

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// What a lock file made by a run holds, so that a waiting run can name it and the next run
// knows one left by a run that was stopped from another file of the name.
std::string LockMark(pid_t pid) { return "quorvane-class pid " + std::to_string(pid) + "\n"; }

// The pid a lock file's mark names, or 0 when it holds no mark.
pid_t HolderOf(int fd) {
  char text[64];
  const ssize_t got = pread(fd, text, sizeof text, 0);
  if (got <= 0) return 0;
  const std::string held(text, static_cast<std::size_t>(got));
  constexpr std::string_view kStart = "quorvane-class pid ";
  if (held.rfind(kStart, 0) != 0) return 0;
  long pid = 0;
  const char* digits = held.data() + kStart.size();
  const auto [end, error] = std::from_chars(digits, held.data() + held.size(), pid);
  if (error != std::errc() || end == digits || pid <= 0 || held != LockMark(static_cast<pid_t>(pid))) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

void CheckOutput(const ClassOptions& options) {
  const std::filesystem::path out(options.out);
  std::error_code error;
  if (!out.parent_path().empty() && !std::filesystem::is_directory(out.parent_path(), error)) {
    throw UsageError("--out: there is no folder " + MessageWord(out.parent_path().string()));
  }
  if (std::filesystem::is_directory(out, error)) {
    throw UsageError("--out: " + Quoted(options.out) + " names a folder, not the set's files");
  }
  std::vector<std::filesystem::path> every = FilesOf(options).all();
  for (const std::filesystem::path& file : every) {
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, error))) {
      throw UsageError("--out: " + MessageWord(file.string()) + " is a folder, which no file of the set replaces");
    }
  }
  if (options.force) return;
  const std::vector<std::filesystem::path> others = FilesNotWritten(options);
  every.insert(every.end(), others.begin(), others.end());
  for (const std::filesystem::path& file : every) {
    if (Exists(file)) throw UsageError("--out: " + MessageWord(file.string()) + " exists (--force overwrites it)");
  }
}

SetLock::SetLock(const std::string& out, bool wait, std::chrono::milliseconds longest,
                 const std::function<void(pid_t)>& waiting) {
  const std::filesystem::path name(out);
  path_ = name.parent_path() / ("." + name.filename().string() + ".lock");
  const auto deadline = std::chrono::steady_clock::now() + longest;
  for (;;) {
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    made_ = fd_ >= 0;
    if (!made_ && errno == EEXIST) fd_ = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      if (errno == ENOENT) continue;  // removed meanwhile by the run that made it
      throw SetFailure("locking " + MessageWord(path_.string()) + ": " + std::strerror(errno));
    }
    struct stat status {};
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
      close(fd_);
      throw SetFailure("locking " + MessageWord(path_.string()) + ": not a file, which a lock needs");
    }
    if (!Take(wait, deadline, waiting)) {
      const pid_t holder = HolderOf(fd_);
      close(fd_);
      if (!wait) {
        throw SetFailure(MessageWord(out) + ": another quorvane-class is making a set of this name now (--force waits for it, "
                               "then replaces its set)");
      }
      throw SetFailure(MessageWord(out) + ": another quorvane-class" + (holder != 0 ? " (pid " + std::to_string(holder) + ")" : "") +
                       " is still making a set of this name after " +
                       std::to_string(std::chrono::duration_cast<std::chrono::seconds>(longest).count()) +
                       " s (--wait SECONDS waits longer)");
    }
    // The run that held it may have removed it meanwhile: then it locks nothing.
    if (!SameFile(fd_, path_)) {
      close(fd_);
      continue;
    }
    if (made_) {
      // On a full disk it locks without its mark, and the set's own files say why it fails.
      const std::string mark = LockMark(getpid());
      [[maybe_unused]] const ssize_t written = pwrite(fd_, mark.data(), mark.size(), 0);
      return;
    }
    if (HolderOf(fd_) == 0) return;  // not a lock of a set: kept as it is
    // A lock a stopped run left: nobody holds it, and whoever takes it next finds it gone.
    unlink(path_.c_str());
    close(fd_);
  }
}

bool SetLock::Take(bool wait, std::chrono::steady_clock::time_point deadline,
                   const std::function<void(pid_t)>& waiting) {
  constexpr std::chrono::milliseconds kRetry{20};
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw SetFailure("locking " + MessageWord(path_.string()) + ": " + std::strerror(errno));
    if (!wait || std::chrono::steady_clock::now() >= deadline) return false;
    if (!told_ && waiting) waiting(HolderOf(fd_));
    told_ = true;
    std::this_thread::sleep_for(kRetry);
  }
}

SetLock::~SetLock() {
  if (made_) unlink(path_.c_str());
  close(fd_);
}

void RemoveLeftovers(const ClassOptions& options) {
  for (std::string_view end : kSetFileEnds) RemoveLeftoverTemporaries(options.out + std::string(end));
}

}  // namespace quorvane
