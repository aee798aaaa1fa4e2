/*
 * Keeps what a signal handler needs to end the printer's program and to write a last text, in
 * globals of fixed size that need no lock or allocation. The setters change them with signals
 * blocked; the Run... functions only read them. The group is ended before the terminal is given
 * back, and the text is written after.
 */
#include "terminal/stop_actions.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace quorvane {
namespace {

// How long the program has to end on SIGTERM before it is killed.
constexpr int kGraceMilliseconds = 1000;

volatile sig_atomic_t group_to_end = 0;
volatile sig_atomic_t group_ended = -1;
char text_to_write[16 * 1024];
volatile sig_atomic_t text_length = 0;

// Runs `change` with every signal held off, so the handler never sees it half made.
template <typename Change>
void Unseen(Change change) {
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  change();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

bool EndedWithin(int descriptor, int milliseconds) {
  pollfd watched = {descriptor, POLLIN, 0};
  return descriptor >= 0 && poll(&watched, 1, milliseconds) > 0;
}

}  // namespace

void EndOnStop(pid_t group, int ended_descriptor) {
  Unseen([&] {
    group_to_end = group;
    group_ended = ended_descriptor;
  });
}

void ForgetOnStop(pid_t group) {
  Unseen([&] {
    if (group_to_end != group) return;
    group_to_end = 0;
    group_ended = -1;
  });
}

void WriteOnStop(std::string_view text) {
  Unseen([&] {
    const std::size_t length = std::min(text.size(), sizeof text_to_write);
    std::memcpy(text_to_write, text.data(), length);
    text_length = static_cast<sig_atomic_t>(length);
  });
}

void RunStopActionsBeforeRestoring() {
  const pid_t group = group_to_end;
  // Zero means no group is set, and kill with 0 would signal this process's own group.
  if (group <= 0) return;
  kill(-group, SIGTERM);
  // A stopped process acts on SIGTERM only once it is continued.
  kill(-group, SIGCONT);
  // Without a descriptor EndedWithin fails at once, so SIGKILL follows with no grace time.
  if (!EndedWithin(group_ended, kGraceMilliseconds)) kill(-group, SIGKILL);
}

void RunStopActionsAfterRestoring() {
  for (sig_atomic_t at = 0; at < text_length;) {
    const ssize_t written = write(STDOUT_FILENO, text_to_write + at, static_cast<std::size_t>(text_length - at));
    if (written <= 0) return;
    at += static_cast<sig_atomic_t>(written);
  }
}

}  // namespace quorvane
