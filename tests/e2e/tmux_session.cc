/*
 * Runs a command in a tmux server of its own and lets tests type into it and read its screen,
 * bells and exit status. RunProgram runs one program to its end and returns its output; Tmux adds
 * the session's socket name and calls it, and the methods that type, resize or capture go through
 * Tmux. The exit status comes from a file that the pane's shell writes when the command has ended.
 * Nothing is cached, so the waits poll through WaitUntil until a condition holds or time runs out.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvane::e2e {
namespace {

// Within single quotes the shell takes each character as it stands except the quote itself, which
// has to close the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Empty lines are kept, so an index is a screen row, and a final newline adds no line: "a\n\nb\n"
// gives three.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Decodes one UTF-8 character at `i` and moves past it.
char32_t NextCharacter(const std::string& text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The mask keeps the lead byte's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  // For 0xC2 0xB2 the lead leaves 2, and 2 * 64 + 0x32 is 0xB2.
  char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (byte(i + k) & 0x3F);
  // For a character cut short this can pass the end of the text, so callers must compare with less
  // than.
  i += length;
  return code;
}

void ApplyGraphicRendition(const std::string& parameters, PaneCell& pen) {
  std::vector<int> values;
  std::stringstream stream(parameters);
  // An empty item counts as 0, and so does an empty list: both ESC[m and ESC[0m reset the pen.
  for (std::string item; std::getline(stream, item, ';');) values.push_back(item.empty() ? 0 : std::stoi(item));
  if (values.empty()) values.push_back(0);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Bright colours follow the eight basic ones: 31 gives colour 1 and 91 gives 9. Values without
    // a branch, such as 1, are passed over.
    const int v = values[k];
    if (v == 0) pen = PaneCell{};
    else if (v == 5) pen.blink = true;
    else if (v == 25) pen.blink = false;
    else if (v >= 30 && v <= 37) pen.foreground = v - 30;
    else if (v == 39) pen.foreground = -1;
    else if (v >= 40 && v <= 47) pen.background = v - 40;
    else if (v == 49) pen.background = -1;
    else if (v >= 90 && v <= 97) pen.foreground = v - 90 + 8;
    else if (v >= 100 && v <= 107) pen.background = v - 100 + 8;
    else if ((v == 38 || v == 48) && k + 2 < values.size() && values[k + 1] == 5) {
      (v == 38 ? pen.foreground : pen.background) = values[k + 2];
      // Steps past the 5 and the colour number: in 38;5;31 they would otherwise be read as blink
      // and as foreground 1.
      k += 2;
    }
  }
}

}  // namespace

// Output goes to anonymous files, not pipes: a tmux server started by the child keeps
// its descriptors open, and a pipe would never reach its end.
std::string RunProgram(const std::vector<std::string>& argv, int* status, const std::string& stdin_path,
                       std::string* standard_error) {
  const int out = memfd_create("stdout", 0);
  const int err = memfd_create("stderr", 0);
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(stdin_path.empty() ? "/dev/null" : stdin_path.c_str(), O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit keeps the forked copy from running the test process's
    // exit handlers or flushing its buffers a second time.
    _exit(127);
  }
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  // A child ended by a signal has no exit status and is reported as -1.
  if (status != nullptr) *status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  // The child shares these descriptors' offsets, which now stand behind what it wrote. Without
  // going back, ReadAll would find nothing.
  lseek(out, 0, SEEK_SET);
  lseek(err, 0, SEEK_SET);
  std::string output = ReadAll(out);
  if (standard_error != nullptr) *standard_error = ReadAll(err);
  close(out);
  close(err);
  return output;
}

TmuxSession::TmuxSession(const std::string& command, const std::vector<std::string>& environment,
                         int columns, int rows) {
  static std::atomic<int> sessions{0};
  // The process number keeps test processes that run side by side apart, the counter the sessions
  // within one process.
  socket_ = "quorvane-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
  status_file_ = (std::filesystem::temp_directory_path() / (socket_ + ".status")).string();
  // A file left under the same name would make Exited() true before the command has even started.
  std::filesystem::remove(status_file_);

  std::string pinned = "env -i PATH=" + ShellQuoted(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin") +
                       " HOME=" + ShellQuoted(std::getenv("HOME") ? std::getenv("HOME") : "/") +
                       " TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC ESCDELAY=25";
  // env applies its settings from left to right, so these override the defaults above: TERM=vt100
  // replaces tmux-256color.
  for (const std::string& setting : environment) pinned += " " + ShellQuoted(setting);
  // The shell records how the command ended: tmux's own record of it is not reliable.
  pinned += " /bin/sh -c " + ShellQuoted(command + "\necho $? > " + ShellQuoted(status_file_));

  // The server reads no configuration of the user's. remain-on-exit keeps the last screen readable
  // after the command ends, a manual window size leaves resizing to Resize, and the hook adds 1 to
  // @bells at each bell alert, which is what Bells() reads.
  Tmux({"-f", "/dev/null", "new-session", "-d", "-s", "main", "-x", std::to_string(columns), "-y",
        std::to_string(rows), pinned, ";", "set", "-g", "remain-on-exit", "on", ";", "set", "-g",
        "window-size", "manual", ";", "set", "-g", "@bells", "0", ";", "set-hook", "-g", "alert-bell",
        "set -gF @bells \"#{e|+:#{@bells},1}\""});
}

TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
  std::filesystem::remove(status_file_);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-L", socket_});
  int status = 0;
  return RunProgram(arguments, &status);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

// -l sends the text literally, so "Enter" is five letters here but a key in SendKeys. The -- lets
// a text such as "-4" start with a dash.
void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", "main", "-l", "--", text}); }

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", "main", "-H"};
  // The unsigned type matters: a signed 0x80 would be formatted as ffffff80 and cut to ff by the
  // three-byte buffer.
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    arguments.push_back(hex);
  }
  Tmux(arguments);
}

void TmuxSession::Paste(const std::string& text) {
  Tmux({"set-buffer", "-b", "pasted", "--", text});
  // -p adds the paste markers only if the program in the pane has turned bracketed paste on.
  Tmux({"paste-buffer", "-p", "-b", "pasted", "-t", "main"});
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxSession::Lines() { return SplitLines(Tmux({"capture-pane", "-p", "-t", "main"})); }

std::string TmuxSession::Screen() {
  std::string screen;
  for (const std::string& line : Lines()) screen += line + "\n";
  return screen;
}

std::vector<std::vector<PaneCell>> TmuxSession::Cells() {
  std::vector<std::vector<PaneCell>> rows;
  // Declared outside the loops, so a colour set on one line holds on the next until a sequence
  // changes it.
  PaneCell pen;
  for (const std::string& line : SplitLines(Tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"}))) {
    std::vector<PaneCell> row;
    for (std::size_t i = 0; i < line.size();) {
      if (line[i] == '\x1B' && i + 1 < line.size() && line[i + 1] == '[') {
        // The first letter ends the sequence, and only m changes the pen. In ESC[31mA the m is at
        // index 4, the parameters are "31", and reading goes on at the A.
        const std::size_t end = line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') ApplyGraphicRendition(line.substr(i + 2, end - i - 2), pen);
        i = end + 1;
        continue;
      }
      PaneCell cell = pen;
      cell.character = NextCharacter(line, i);
      row.push_back(cell);
    }
    rows.push_back(row);
  }
  return rows;
}

int TmuxSession::Bells() {
  const std::string count = Tmux({"display", "-p", "#{@bells}"});
  // An unset counter prints as an empty line and counts as 0, where stoi would throw.
  return count.empty() || count == "\n" ? 0 : std::stoi(count);
}

bool TmuxSession::Exited() { return ExitStatus() >= 0; }

int TmuxSession::ExitStatus() {
  std::ifstream file(status_file_);
  int status = -1;
  // The shell creates the file before echo writes to it. A file that is missing or still empty
  // therefore reads as -1, not yet ended.
  if (!(file >> status)) return -1;
  return status;
}

// The condition is tested before the clock, so it gets one more try after the last sleep. Running
// out of time records a failure with the screen and returns false without ending the test: callers
// have to check the result.
bool TmuxSession::WaitUntil(const std::function<bool()>& done, const std::string& what,
                            std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "timed out waiting for " << what << "; the screen:\n"
                    << Screen() << "pane: " << Tmux({"display", "-p", "-t", "main", "#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}"})
                    << "sessions: " << Tmux({"ls"});
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  // Rows are joined by newlines, so a text that wraps onto a second row is not found.
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, "\"" + text + "\"", timeout);
}

bool TmuxSession::WaitForBells(int count) {
  // Waits for at least this many; a test that allows no further bell has to compare Bells()
  // afterwards.
  return WaitUntil([&] { return Bells() >= count; }, std::to_string(count) + " bell(s)");
}

bool TmuxSession::WaitForExit() {
  return WaitUntil([&] { return Exited(); }, "the program to end");
}

// Must be called at the main menu. The keys are sent without waiting for their prompts, so the
// program has to accept them typed ahead; a wrong one shows up as a timeout at the next text.
bool RunWorksheet(TmuxSession& session, const std::string& choice, const std::vector<std::string>& keys,
                  const std::string& count, std::chrono::milliseconds return_timeout) {
  session.SendKeys({choice});
  if (!session.WaitForText("Roots are:")) return false;
  for (const std::string& key : keys) session.SendKeys({key});
  if (!session.WaitForText("How many problems?")) return false;
  session.SendText(count);
  session.SendKeys({"Enter"});
  if (!session.WaitForText("Press SPACE BAR to print")) return false;
  session.SendKeys({"Space"});
  // One key ends both pauses: a pause leaves the key that ends it waiting.
  if (!session.WaitForText("Printing out")) return false;
  session.SendKeys({"x"});
  return session.WaitForText("Press ESC to EXIT", return_timeout);
}

}  // namespace quorvane::e2e
