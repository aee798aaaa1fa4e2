/*
 * Turns a path into one open descriptor, either a temporary file's or straight_fd_, and puts the
 * sink over it, so that callers write the same way in both cases. The constructor looks at what
 * stands at the path before it opens or creates anything. Commit comes last, once the PDF is
 * written: it closes the descriptor and renames a temporary file. System errors caught here become
 * PrinterFailure, with the system's text in the reason.
 */
#include "pdf/pdf_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "pdf/pdf_writer.h"
#include "platform/printer.h"

namespace quorvane {
namespace {

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Opened without waiting, so that a FIFO nobody reads is given up on in the end.
int OpenFifo(const std::string& name, std::chrono::milliseconds reader_wait) {
  constexpr std::chrono::milliseconds kRetry{20};
  const auto deadline = std::chrono::steady_clock::now() + reader_wait;
  for (;;) {
    // With O_NONBLOCK, opening a FIFO for writing fails with ENXIO while nobody has it open for
    // reading; without it the call would wait with no limit.
    const int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      // From here on a write should wait for a slow reader, not fail with EAGAIN when the pipe is
      // full.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + name, errno));
    // Checked after an attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= deadline) {
      throw PrinterFailure(kDeviceTimeout, "nothing read the FIFO " + name + " within " +
                                               std::to_string(reader_wait.count() / 1000) + " s");
    }
    std::this_thread::sleep_for(kRetry);
  }
}

}  // namespace

PdfOutput::PdfOutput(const std::filesystem::path& path, const struct stat& job, std::chrono::milliseconds reader_wait)
    : name_(path.string()) {
  struct stat status {};
  // lstat sees a link as itself, where stat would follow it. ENOENT only means a new name.
  const bool exists = lstat(name_.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + name_, errno));
  // Comparing device and inode, not names, also catches another spelling of the job's path or a
  // hard link to it. An inode of 0 turns the check off.
  if (exists && job.st_ino != 0 && status.st_dev == job.st_dev && status.st_ino == job.st_ino) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is the job itself; name another file for the PDF");
  }
  if (exists && S_ISLNK(status.st_mode)) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is a symbolic link; name the file it points to");
  }
  if (exists && S_ISFIFO(status.st_mode)) {
    straight_fd_ = OpenFifo(name_, reader_wait);
  } else if (exists && S_ISCHR(status.st_mode)) {
    straight_fd_ = open(name_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (straight_fd_ < 0) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + name_, errno));
  } else if (exists && !S_ISREG(status.st_mode)) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is not a regular file, a FIFO or a character device");
  } else {
    try {
      temporary_.emplace(path);
    } catch (const std::system_error& error) {
      throw PrinterFailure(kDeviceUnavailable, Reason("creating a file beside " + name_, error.code().value()));
    }
  }
  sink_.emplace(temporary_ ? temporary_->fd() : straight_fd_);
}

PdfOutput::~PdfOutput() {
  if (straight_fd_ >= 0) close(straight_fd_);
}

// Not synced: the raw job, synced before any PDF is made, can always be set again.
void PdfOutput::Commit() {
  try {
    if (!temporary_) {
      const int fd = straight_fd_;
      // Cleared before close, so that the destructor does not close the same number again when
      // this throws.
      straight_fd_ = -1;
      if (close(fd) != 0) throw std::system_error(errno, std::generic_category());
      return;
    }
    temporary_->Close(false);
  } catch (const std::system_error& error) {
    throw PrinterFailure(KindOfWriteError(error.code().value()), Reason("closing " + name_, error.code().value()));
  }
  try {
    temporary_->Rename();
  } catch (const std::system_error& error) {
    throw PrinterFailure(kDeviceFault, Reason("naming " + name_, error.code().value()));
  }
}

}  // namespace quorvane
