/*
 * Runs a program on a pseudo-terminal so a test can type keys, collect the output and tell from
 * /proc when the program is idle. The constructor forks and keeps the master side; the wait loops
 * all call Drain, which appends to output_ and keeps the terminal's buffer from filling up and
 * stalling the program. Send raises expected_read_, and WaitUntilWaitingForKey compares it with
 * the kernel's count of bytes read. Under strace the direct child is strace, so the traced
 * program's pid is looked up separately. WritesPerKey works on the finished log, after the session
 * has ended.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvane::e2e {
namespace {

// A process that is gone gives an empty string, which the callers take as "not ready" or "no
// match".
std::string ProcFile(pid_t pid, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// rchar counts what the process has read over its whole life, files opened at start-up included.
// The -1 for a missing field is below any expected_read_, so the waiting loop goes on.
long long BytesRead(pid_t pid) {
  const std::string io = ProcFile(pid, "io");
  const std::size_t at = io.find("rchar: ");
  return at == std::string::npos ? -1 : std::atoll(io.c_str() + at + 7);
}

// Asleep in a read of standard input with no time limit: waiting for a key, not pausing
// and not waiting out the escape delay (those poll).
bool BlockedReadingKeys(pid_t pid) {
  const std::string stat = ProcFile(pid, "stat");
  // The process name stands in parentheses and may itself hold a ')', so the last one is sought;
  // the state letter is two characters further on.
  const std::size_t end = stat.rfind(')');
  if (end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] != 'S') return false;
  // On x86-64 read is system call 0, and the 0x0 after it is its first argument, descriptor 0.
  return ProcFile(pid, "syscall").rfind("0 0x0 ", 0) == 0;
}

}  // namespace

PtySession::PtySession(const std::string& program, const Options& options) : program_path_(program) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty failed";
    // child_ is still -1 here, so the destructor has no process to kill.
    return;
  }
  std::vector<std::string> argv;
  if (!options.strace_log.empty()) {
    traced_ = true;
    argv = {"strace", "-qq", "-o", options.strace_log, "-e", "trace=" + options.traced, "-e", "signal=none"};
  }
  argv.push_back(program);
  // Settings of the options come first: the first of two settings of a name holds.
  std::vector<std::string> environment = options.environment;
  environment.insert(environment.end(),
                     {"PATH=/usr/bin:/bin", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "TZ=UTC"});
  child_ = fork();
  if (child_ == 0) {
    // A new session has no controlling terminal yet, which TIOCSCTTY requires. Without that call
    // the program stays without one, and closing the master sends it no SIGHUP.
    setsid();
    if (options.controlling) ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(slave);
    close(master_);
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    execvpe(args[0], args.data(), env.data());
    // Reached when execvpe fails. _exit skips the exit handlers and buffered output copied from
    // the test process by fork.
    _exit(127);
  }
  // With the parent's copy closed, reads from the master start to fail once the program's side has
  // closed its own, instead of the slave being held open from here.
  close(slave);
  // Drain relies on this: its read must return at once when nothing is pending.
  fcntl(master_, F_SETFL, O_NONBLOCK);
}

PtySession::~PtySession() {
  // status_ is set once the child has been reaped; its pid may then belong to another process and
  // must not be signalled.
  if (child_ > 0 && status_ < 0) {
    kill(child_, SIGKILL);
    if (program_ > 0) kill(program_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

pid_t PtySession::program_pid() {
  if (!traced_) return child_;
  // strace starts short-lived children of its own before the program.
  if (program_ <= 0) {
    std::istringstream children(ProcFile(child_, "task/" + std::to_string(child_) + "/children"));
    for (pid_t pid; children >> pid;) {
      // cmdline separates arguments with NUL bytes, so the added '\0' demands the whole path and
      // not a longer one that begins alike.
      if (ProcFile(pid, "cmdline").rfind(program_path_ + '\0', 0) == 0) program_ = pid;
    }
  }
  return program_;
}

void PtySession::Drain() {
  if (master_ < 0) return;
  char buffer[4096];
  for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) output_.append(buffer, n);
}

void PtySession::Send(const std::string& bytes) {
  Drain();
  const pid_t pid = program_pid();
  const long long read_so_far = pid > 0 ? BytesRead(pid) : 0;
  // Example: 5000 bytes read so far and one key sent gives 5001. A second key sent before the
  // first is read still sees 5000, but the maximum keeps 5001 and the sum becomes 5002.
  expected_read_ = std::max(expected_read_, read_so_far) + static_cast<long long>(bytes.size());
  [[maybe_unused]] ssize_t written = write(master_, bytes.data(), bytes.size());
}

bool PtySession::WaitForOutput(const std::string& text, std::size_t from, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Drain();
    if (output_.find(text, from) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "timed out waiting for \"" << text << "\" in the output:\n" << output_.substr(from);
      return false;
    }
    pollfd readable{master_, POLLIN, 0};
    poll(&readable, 1, 1);
  }
}

bool PtySession::WaitUntilWaitingForKey(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Drain();
    const pid_t pid = program_pid();
    // Once the program runs, the terminal's bytes are all it reads.
    if (pid > 0 && BytesRead(pid) >= expected_read_ && BlockedReadingKeys(pid)) return true;
    if (std::chrono::steady_clock::now() > deadline) {
      const pid_t pid = program_pid();
      ADD_FAILURE() << "timed out waiting for the program to wait for a key; pid " << pid << ", system call "
                    << ProcFile(pid, "syscall") << ", status " << ProcFile(pid, "stat") << ", output:\n" << output_;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PtySession::CloseTerminal() {
  Drain();
  close(master_);
  master_ = -1;
}

int PtySession::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (status_ < 0) {
    Drain();
    int wait_status = 0;
    if (waitpid(child_, &wait_status, WNOHANG) == child_) {
      // Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
      status_ = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Picks up what the program wrote between the last Drain and its end.
  Drain();
  return status_;
}

std::vector<WritesOfKey> WritesPerKey(const std::string& strace_log) {
  std::vector<WritesOfKey> keys(1);
  bool reading = false;
  std::ifstream log(strace_log);
  for (std::string line; std::getline(log, line);) {
    // The last " = " is the one before the result, since the logged data may contain the same
    // characters.
    const std::size_t result_at = line.rfind(" = ");
    if (result_at == std::string::npos) continue;
    const long long result = std::atoll(line.c_str() + result_at + 3);
    // Consecutive reads count as one key: write, read, read, write, write gives two entries, with
    // 1 and 2 calls. Reads that return 0 or an error start no entry.
    if (line.rfind("read(0, ", 0) == 0 && result > 0) {
      if (!reading) keys.emplace_back();
      reading = true;
    } else if (line.rfind("write(1, ", 0) == 0) {
      reading = false;
      ++keys.back().calls;
      keys.back().bytes += result;
    }
  }
  return keys;
}

}  // namespace quorvane::e2e
