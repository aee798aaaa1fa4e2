#pragma once

#include <filesystem>
#include <string>

#include "class/class_options.h"

namespace quorvane {

// Throws UsageError for an output folder that does not exist, a name that is a folder, a
// folder where a file of the set goes, or, without --force, a file of a set of this name
// that exists.
void CheckOutput(const ClassOptions& options);

// Keeps other runs from making a set of the same name while it lives: a hidden lock file
// beside the set, locked, and removed again at the end. A run stopped even by SIGKILL
// gives its lock up.
class SetLock {
 public:
  // Throws SetFailure when another run holds the name, unless `wait`, which waits for it.
  SetLock(const std::string& out, bool wait);
  ~SetLock();
  SetLock(const SetLock&) = delete;
  SetLock& operator=(const SetLock&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace quorvane
