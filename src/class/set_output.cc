#include "class/set_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "class/class_pdf.h"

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

}  // namespace

void CheckOutput(const ClassOptions& options) {
  const std::filesystem::path out(options.out);
  std::error_code error;
  if (!out.parent_path().empty() && !std::filesystem::is_directory(out.parent_path(), error)) {
    throw UsageError("--out: there is no folder " + out.parent_path().string());
  }
  if (std::filesystem::is_directory(out, error)) {
    throw UsageError("--out: '" + options.out + "' names a folder, not the set's files");
  }
  std::vector<std::filesystem::path> every = FilesOf(options).all();
  for (const std::filesystem::path& file : every) {
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, error))) {
      throw UsageError("--out: " + file.string() + " is a folder, which no file of the set replaces");
    }
  }
  if (options.force) return;
  const std::vector<std::filesystem::path> others = FilesNotWritten(options);
  every.insert(every.end(), others.begin(), others.end());
  for (const std::filesystem::path& file : every) {
    if (Exists(file)) throw UsageError("--out: " + file.string() + " exists (--force overwrites it)");
  }
}

SetLock::SetLock(const std::string& out, bool wait) {
  const std::filesystem::path name(out);
  path_ = name.parent_path() / ("." + name.filename().string() + ".lock");
  for (;;) {
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) throw SetFailure("locking " + path_.string() + ": " + std::strerror(errno));
    if (flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
      const int failure = errno;
      close(fd_);
      if (failure == EINTR) continue;
      if (failure == EWOULDBLOCK) {
        throw SetFailure(out + ": another quorvane-class is making a set of this name now (--force waits for it, "
                               "then replaces its set)");
      }
      throw SetFailure("locking " + path_.string() + ": " + std::strerror(failure));
    }
    // The run that held it may have removed it meanwhile: then it locks nothing.
    if (SameFile(fd_, path_)) return;
    close(fd_);
  }
}

SetLock::~SetLock() {
  unlink(path_.c_str());
  close(fd_);
}

}  // namespace quorvane
