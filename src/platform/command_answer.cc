/*
 * Writes a command's text and turns the outcome into an exit status, flushing so that an error in
 * buffered output is noticed too.
 */
#include "platform/command_answer.h"

#include <cerrno>
#include <cstring>

namespace quorvane {

int WriteCommandAnswer(std::string_view program, std::string_view text, std::FILE* out, std::FILE* err) {
  // Cleared so that an earlier call's error is not reported as the reason.
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
  if (written) return 0;
  std::fprintf(err, "%.*s: cannot write to standard output: %s\n", static_cast<int>(program.size()), program.data(),
               errno != 0 ? std::strerror(errno) : "write error");
  return 1;
}

}  // namespace quorvane
