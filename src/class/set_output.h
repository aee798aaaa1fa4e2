#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "class/class_options.h"

namespace quorvane {

// Throws UsageError for an output folder that does not exist, a name that is a folder, a
// folder where a file of the set goes, or, without --force, a file of a set of this name
// that exists.
void CheckOutput(const ClassOptions& options);

// Keeps other runs from making a set of the same name while it lives: a hidden lock file
// beside the set, locked. One this run made holds its pid and is removed again at the end;
// one a run stopped by SIGKILL left, unlocked, is removed by the next; any other file of
// the name is locked as it is, and kept.
class SetLock {
 public:
  static constexpr std::chrono::seconds kLongestWait{60};

  // Throws SetFailure when another run holds the name: at once, unless `wait`; then it
  // tells `waiting` that run's pid (0 when unknown) and waits at most `longest`.
  SetLock(const std::string& out, bool wait, std::chrono::milliseconds longest = kLongestWait,
          const std::function<void(pid_t)>& waiting = nullptr);
  ~SetLock();
  SetLock(const SetLock&) = delete;
  SetLock& operator=(const SetLock&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Whether this run made the lock file, and so removes it.
  bool made() const { return made_; }

 private:
  // Whether the lock was taken, waiting as the constructor says.
  bool Take(bool wait, std::chrono::steady_clock::time_point deadline, const std::function<void(pid_t)>& waiting);

  std::filesystem::path path_;
  int fd_ = -1;
  bool made_ = false;
  bool told_ = false;  // `waiting` was told
};

// Removes what runs of this name stopped by SIGKILL left: temporaries of the set's files
// that no live run holds. Called under the set's lock.
void RemoveLeftovers(const ClassOptions& options);

}  // namespace quorvane
