/*
 * Writes a buffer out completely, resuming after partial or interrupted writes.
 */
#include "pdf/file_sink.h"

#include <unistd.h>

#include <cerrno>

namespace quorvane {

int FileSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno; EIO ends what could loop forever.
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace quorvane
