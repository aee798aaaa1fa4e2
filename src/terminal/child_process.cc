/*
 * Starts a program with posix_spawn and keeps its process ID, a pidfd and, once it has been
 * collected, its wait status. The constructor registers the child with EndOnStop, and Ended and
 * Wait take it off again after waitpid has collected it, because the system may then give its
 * number to another process. Both store the status, so a later call answers from it without
 * calling waitpid again. Leave sets the ID to -1, after which the destructor no longer waits.
 */
#include "terminal/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "terminal/stop_actions.h"

extern char** environ;

namespace quorvane {
namespace {

// Spawn's settings, undone whatever way the start ends.
struct SpawnSettings {
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<Descriptor>& descriptors) {
  SpawnSettings settings;
  bool given[3] = {false, false, false};
  for (const Descriptor& descriptor : descriptors) {
    // The copy made by dup2 is without close-on-exec, so our descriptor may carry that flag and
    // still reach the program.
    posix_spawn_file_actions_adddup2(&settings.actions, descriptor.ours, descriptor.child);
    if (descriptor.child >= 0 && descriptor.child < 3) given[descriptor.child] = true;
  }
  // The child performs its actions in the order they were added. Opening /dev/null first could
  // overwrite a descriptor that a later dup2 copies from.
  for (int standard = 0; standard < 3; ++standard) {
    if (!given[standard]) {
      posix_spawn_file_actions_addopen(&settings.actions, standard, "/dev/null", standard == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal_number);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&settings.attributes, &defaults);
  // The child would otherwise inherit the mask in force at the spawn below, where every signal is
  // blocked.
  posix_spawnattr_setsigmask(&settings.attributes, &none);
  posix_spawnattr_setpgroup(&settings.attributes, 0);
  // Each attribute set above takes effect only with its flag here. Group 0 means a new group
  // numbered like the child.
  posix_spawnattr_setflags(&settings.attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> argv;
  std::vector<std::string> kept = arguments;
  for (std::string& argument : kept) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // A stop between the start and the record of what to end would leave the child to
  // take whatever it was given for all there is.
  sigset_t all, previous;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &previous);
  // The error comes back as the return value, not in errno, and the program is not looked up in
  // PATH.
  const int error = posix_spawn(&id_, program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ);
  if (error == 0) {
    ended_ = static_cast<int>(syscall(SYS_pidfd_open, id_, 0));
    EndOnStop(id_, ended_);
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (error != 0) {
    id_ = -1;
    throw std::system_error(error, std::generic_category());
  }
}

ChildProcess::~ChildProcess() {
  if (id_ > 0 && !status_) Wait();
  ForgetOnStop(id_);
  if (ended_ >= 0) close(ended_);
}

std::optional<int> ChildProcess::Ended() {
  if (status_ || id_ <= 0) return status_;
  int status = 0;
  pid_t ended;
  // With WNOHANG, waitpid returns 0 while the child runs, which leaves the status empty.
  while ((ended = waitpid(id_, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (ended == id_) {
    status_ = status;
    ForgetOnStop(id_);
  }
  return status_;
}

int ChildProcess::Wait() {
  if (status_ || id_ <= 0) return status_.value_or(0);
  int status = 0;
  while (waitpid(id_, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  status_ = status;
  ForgetOnStop(id_);
  return status;
}

void ChildProcess::Leave() {
  // This needs the ID, so it comes before the ID is cleared.
  ForgetOnStop(id_);
  id_ = -1;
}

}  // namespace quorvane
