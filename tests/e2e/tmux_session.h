#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace quorvane::e2e {

// One cell of the pane as tmux reports it; colours are terminal (ANSI) colour numbers,
// -1 for the terminal's default.
struct PaneCell {
  char32_t character = U' ';
  int foreground = -1;
  int background = -1;
  bool blink = false;
};

// A tmux server of its own with one 80x25 pane, running a command in a pinned
// environment (TERM, locale, TZ, ESCDELAY), driven by keys and read back by capture.
class TmuxSession {
 public:
  // `command` runs under /bin/sh; `environment` adds NAME=value pairs.
  explicit TmuxSession(const std::string& command, const std::vector<std::string>& environment = {},
                       int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys in tmux's names ("Enter", "Escape", "F1", "Up") or single characters.
  void SendKeys(const std::vector<std::string>& keys);
  void SendText(const std::string& text);
  // Bytes as they are, all at once.
  void SendBytes(const std::string& bytes);
  // Text pasted as tmux pastes it: bracketed where the program has asked for that.
  void Paste(const std::string& text);
  void Resize(int columns, int rows);

  std::vector<std::string> Lines();  // the pane's rows as UTF-8
  std::string Screen();              // the same, joined with newlines
  std::vector<std::vector<PaneCell>> Cells();
  int Bells();
  bool Exited();
  int ExitStatus();

  // Polls until `done` holds; fails the test with the last screen after `timeout`.
  bool WaitUntil(const std::function<bool()>& done, const std::string& what,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForBells(int count);
  bool WaitForExit();

 private:
  std::string Tmux(std::vector<std::string> arguments);

  std::string socket_;
  std::string status_file_;
};

// Runs a program without a shell and returns what it wrote to stdout; sets `status`.
std::string RunProgram(const std::vector<std::string>& argv, int* status,
                       const std::string& stdin_path = "", std::string* standard_error = nullptr);

// From the main menu: `choice`, then `keys` (root kind, level ...), `count` problems
// printed, and back at the main menu within `return_timeout`.
bool RunWorksheet(TmuxSession& session, const std::string& choice, const std::vector<std::string>& keys,
                  const std::string& count, std::chrono::milliseconds return_timeout = std::chrono::seconds(10));

}  // namespace quorvane::e2e
