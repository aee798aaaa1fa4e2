#pragma once

#include <signal.h>

#include <filesystem>
#include <initializer_list>
#include <string>

namespace quorvane {

// A file written under a hidden temporary name beside its own (".NAME.quorvane-XXXXXX", made with
// mkstemp, as readable as any new file) and given its own name only when whole, so that
// no half-written file ever has it. One that is not given its name is removed: by the
// destructor, or by RemoveUnfinishedFiles when a signal stops the process; one that a
// process stopped by SIGKILL left, by RemoveLeftoverTemporaries. It is locked (flock)
// until then. At most kMostAtOnce are open at a time.
class TemporaryFile {
 public:
  static constexpr int kMostAtOnce = 16;

  // Throws std::system_error when the temporary cannot be made.
  explicit TemporaryFile(const std::filesystem::path& file);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& temporary() const { return temporary_; }
  // Closes the file, saved to the disk first when `save`; throws std::system_error.
  void Close(bool save);
  // Gives the closed file its own name; throws std::system_error.
  void Rename();

 private:
  void Forget();

  std::filesystem::path file_;
  std::string temporary_;
  int fd_ = -1;
  int held_ = -1;  // holds the lock from Close to Rename
  int slot_ = -1;  // where RemoveUnfinishedFiles finds it
};

// The hidden name a temporary of `file` is made under, beside it: ".NAME.quorvane-XXXXXX", the
// X's for mkstemp, NAME cut short where the whole would not fit a file name.
std::string TemporaryPattern(const std::filesystem::path& file);

// Holds off every signal of this thread while it lives, so that a step is never cut in two
// by a handler or a stop (threads that take no signal leave them all to this one).
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// Removes the temporaries of `file` that no process holds: those left by one that was
// stopped by SIGKILL.
void RemoveLeftoverTemporaries(const std::filesystem::path& file);

// Removes every temporary not yet renamed. Async-signal-safe, for a handler of a signal
// that stops the process.
void RemoveUnfinishedFiles();

// From now on each of `signals` that is not ignored first removes every temporary not
// yet renamed, then calls `also` (async-signal-safe) when given, then stops the process
// as it would have.
void RemoveUnfinishedFilesOnSignals(std::initializer_list<int> signals, void (*also)() = nullptr);

}  // namespace quorvane
