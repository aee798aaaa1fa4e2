#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorvane::e2e {

// A program on a pseudo-terminal of its own (80x25 unless told), in a pinned
// environment, for what tmux cannot show: the bytes and system calls a program makes,
// and a terminal that goes away without a hangup.
class PtySession {
 public:
  struct Options {
    std::vector<std::string> environment;  // NAME=value pairs added to the pinned ones
    int columns = 80;
    int rows = 25;
    // Whether the pty is the program's controlling terminal (closing it then hangs it up).
    bool controlling = true;
    // A file the system calls `traced` are logged to, by strace.
    std::string strace_log;
    std::string traced = "read,write";
  };

  PtySession(const std::string& program, const Options& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void Send(const std::string& bytes);
  // Reads what the program writes until `text` has come after the first `from` bytes;
  // fails the test after `timeout`.
  bool WaitForOutput(const std::string& text, std::size_t from = 0,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the program has read every byte sent and waits for the next key.
  bool WaitUntilWaitingForKey(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Everything the program has written so far.
  const std::string& output() const { return output_; }
  // Closes the terminal's master side: the terminal is gone.
  void CloseTerminal();
  // The exit status, 128 + n for signal n, -1 if it is still running after `timeout`.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  pid_t program_pid();

 private:
  void Drain();

  int master_ = -1;
  pid_t child_ = -1;
  bool traced_ = false;
  std::string program_path_;
  pid_t program_ = -1;
  long long expected_read_ = 0;  // what the program will have read once it has every byte sent
  std::string output_;
  int status_ = -1;
};

// One key's share of what a program wrote, from an strace log of reads and writes:
// the writes after each run of reads from standard input (the first entry: before any).
struct WritesOfKey {
  int calls = 0;
  long long bytes = 0;
};
std::vector<WritesOfKey> WritesPerKey(const std::string& strace_log);

}  // namespace quorvane::e2e
