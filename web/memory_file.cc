/*
 * Reads a file to its end in blocks and removes it whether or not the read succeeded.
 */
#include "memory_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace quorvane {

std::string TakeMemoryFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes;
  char block[64 * 1024];
  ssize_t read_now = fd < 0 ? -1 : 0;
  while (fd >= 0 && (read_now = read(fd, block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(read_now));
  // Kept before close and unlink, either of which may overwrite errno ahead of the message built
  // below.
  const int error = errno;
  if (fd >= 0) close(fd);
  unlink(path.c_str());
  if (read_now < 0) throw std::runtime_error("reading " + path + " back from memory: " + std::strerror(error));
  return bytes;
}

}  // namespace quorvane
