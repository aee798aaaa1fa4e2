#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// A program this one starts, in a process group of its own so that it and all it starts
// can be ended together, with the signals we catch or ignore back at their defaults.
// While it runs, a stop by signal ends it first (stop_actions.h).
class ChildProcess {
 public:
  // One of the child's file descriptors and ours it is a copy of; standard input, output
  // and error not given are /dev/null.
  struct Descriptor {
    int child;
    int ours;
  };

  // Throws std::system_error when `program` cannot be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<Descriptor>& descriptors);
  // Waits for it to end, unless it was left.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t id() const { return id_; }
  // Readable once the child has ended.
  int ended_descriptor() const { return ended_; }
  // Its wait status once it has ended; none while it runs.
  std::optional<int> Ended();
  int Wait();
  // Left to end by itself, never waited for.
  void Leave();

 private:
  pid_t id_ = -1;
  int ended_ = -1;  // a pidfd
  std::optional<int> status_;
};

}  // namespace quorvane
