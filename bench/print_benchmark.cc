// The printing figures, measured on the built programs and printed: quorvane-pdf's time
// and peak memory on a 100-problem job, its peak memory on hostile jobs of many
// megabytes, its time and peak memory working the solutions of a 999-version systems set
// and refusing 200 MB of garbage, and the interactive program's start to its title screen
// and its answer to Esc alone. Each figure is
// held to the bound given on the command line (0 leaves it unchecked); exit status 1
// when one is over.
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 30;

struct Run {
  double milliseconds;
  long peak_kilobytes;
  int status;
};

// Runs `argv` with `environment` added, its output to /dev/null.
Run Measure(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  std::vector<std::string> settings = environment;
  for (char** setting = environ; *setting != nullptr; ++setting) settings.push_back(*setting);
  std::vector<char*> env, args;
  for (std::string& setting : settings) env.push_back(setting.data());
  env.push_back(nullptr);
  std::vector<std::string> copy = argv;
  for (std::string& argument : copy) args.push_back(argument.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t child = -1;
  if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
    std::fprintf(stderr, "cannot start %s\n", args[0]);
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {elapsed, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The program on a pseudo-terminal of 80x25, read as it draws.
class ProgramOnATerminal {
 public:
  explicit ProgramOnATerminal(const std::string& program) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    child_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (child_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("ESCDELAY");  // the program's own escape delay
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ProgramOnATerminal() {
    kill(child_, SIGTERM);
    waitpid(child_, nullptr, 0);
    close(terminal_);
  }

  // Reads what the program draws until `words` arrive after what was read before.
  void ReadUntil(const char* words) {
    const std::size_t from = shown_.size();
    char buffer[4096];
    for (ssize_t got; shown_.find(words, from) == std::string::npos && (got = read(terminal_, buffer, sizeof buffer)) > 0;) {
      shown_.append(buffer, got);
    }
  }
  void Send(const char* keys) {
    if (write(terminal_, keys, std::strlen(keys)) < 0) std::perror("sending keys");
  }

 private:
  pid_t child_ = -1;
  int terminal_ = -1;
  std::string shown_;
};

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program from its start until its title screen is on the terminal.
double StartToTitleScreen(const std::string& program) {
  const Clock::time_point start = Clock::now();
  ProgramOnATerminal terminal(program);
  terminal.ReadUntil("Continue");
  return MillisecondsSince(start);
}

// Esc alone at the title until the main menu is drawn: the escape delay the program sets
// itself, not curses' second.
double EscAtTheTitleToTheMenu(const std::string& program) {
  ProgramOnATerminal terminal(program);
  terminal.ReadUntil("Continue");
  const Clock::time_point sent = Clock::now();
  terminal.Send("\x1b");
  terminal.ReadUntil("Press ESC to EXIT");
  return MillisecondsSince(sent);
}

double Bound(int argc, char** argv, const std::string& name) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--" + name + "=", 0) == 0) return std::stod(argument.substr(name.size() + 3));
  }
  return 0;
}

// A goal is said met or missed; it fails nothing.
void SayGoal(const char* what, double figure, double goal, const char* unit) {
  std::printf("%-64s %8.2f %s (goal %s: %s)\n", what, figure, unit, std::to_string(goal).substr(0, 5).c_str(),
              figure <= goal ? "met" : "missed");
}

bool Hold(const char* what, double figure, double bound, const char* unit) {
  const bool held = bound == 0 || figure <= bound;
  std::printf("%-64s %8.2f %s%s\n", what, figure, unit,
              bound == 0 ? "" : (held ? " (bound " + std::to_string(bound).substr(0, 5) + ")" : " OVER THE BOUND").c_str());
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tool = QUORVANE_PDF_TOOL, program = QUORVANE_BINARY;
  const std::string job = std::string(QUORVANE_GOLDEN_DIR) + "/systems-kind2-level3-100.prn";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(getpid()));
  std::filesystem::create_directory(folder);
  bool held = true;

  std::vector<double> times;
  long peak = 0;
  for (int run = 0; run < kRuns; ++run) {
    // A new PDF each time, as the program's own sheets are.
    const std::string pdf = (folder / ("job-" + std::to_string(run) + ".pdf")).string();
    const Run measured = Measure({tool, job, pdf}, {"PAPERSIZE=a4"});
    if (measured.status != 0) {
      std::fprintf(stderr, "quorvane-pdf failed on %s\n", job.c_str());
      return 2;
    }
    times.push_back(measured.milliseconds);
    peak = std::max(peak, measured.peak_kilobytes);
  }
  held &= Hold("quorvane-pdf, 100-problem systems job, median time", Median(times), Bound(argc, argv, "pdf_ms"), "ms");
  held &= Hold("quorvane-pdf, 100-problem systems job, peak memory", peak / 1024.0, Bound(argc, argv, "pdf_mb"), "MB");

  // Hostile jobs: what is held stays one page, whatever the job's size. Written by a
  // child of its own: a program started from here counts this process's peak as its own.
  const std::vector<const char*> hostile = {"5 MB of random bytes", "a million form feeds", "one line of 10 MB"};
  if (const pid_t writer = fork(); writer == 0) {
    std::mt19937 random(537);
    std::string noise(5 << 20, '\0');
    for (char& byte : noise) byte = static_cast<char>(random());
    std::ofstream(folder / "hostile-0.prn", std::ios::binary) << noise;
    std::ofstream(folder / "hostile-1.prn", std::ios::binary) << std::string(1'000'000, '\f') << "x";
    std::ofstream(folder / "hostile-2.prn", std::ios::binary) << std::string(10 << 20, 'x');
    _exit(0);
  } else {
    waitpid(writer, nullptr, 0);
  }
  for (std::size_t i = 0; i < hostile.size(); ++i) {
    const std::string path = (folder / ("hostile-" + std::to_string(i) + ".prn")).string();
    const Run measured = Measure({tool, path, "/dev/null"}, {"PAPERSIZE=a4"});
    held &= Hold(("quorvane-pdf, " + std::string(hostile[i]) + ", peak memory").c_str(),
                 measured.peak_kilobytes / 1024.0, Bound(argc, argv, "hostile_mb"), "MB");
  }

  // The solutions a job at a time: a class set's raw jobs, made by quorvane-class, and
  // garbage, refused at its first page.
  const std::string set = (folder / "set").string();
  if (Measure({QUORVANE_CLASS_TOOL, "--worksheet", "systems", "--roots", "decimal", "--places", "2", "--level", "3",
               "--problems", "100", "--versions", "999", "--seed", "09:15:00.00", "--no-pdf", "--out", set},
              {})
          .status != 0) {
    std::fprintf(stderr, "quorvane-class failed to make %s.prn\n", set.c_str());
    return 2;
  }
  const Run solutions = Measure({tool, "--solutions", set + ".prn", set + "-solutions.pdf"}, {"PAPERSIZE=a4"});
  if (solutions.status != 0) {
    std::fprintf(stderr, "quorvane-pdf --solutions failed on %s.prn\n", set.c_str());
    return 2;
  }
  SayGoal("quorvane-pdf --solutions, 999-version systems set, time", solutions.milliseconds / 1000,
          Bound(argc, argv, "solutions_goal_s"), "s");
  held &= Hold("quorvane-pdf --solutions, 999-version systems set, peak memory", solutions.peak_kilobytes / 1024.0,
               Bound(argc, argv, "solutions_mb"), "MB");
  if (const pid_t writer = fork(); writer == 0) {
    std::mt19937 random(34);
    std::ofstream garbage(folder / "garbage.prn", std::ios::binary);
    std::string block(1 << 20, '\0');
    for (int megabyte = 0; megabyte < 200; ++megabyte) {
      for (char& byte : block) byte = static_cast<char>(random());
      garbage << block;
    }
    _exit(0);
  } else {
    waitpid(writer, nullptr, 0);
  }
  const Run refused =
      Measure({tool, "--solutions", (folder / "garbage.prn").string(), (folder / "garbage.pdf").string()}, {});
  if (refused.status != 1) {
    std::fprintf(stderr, "quorvane-pdf --solutions did not refuse 200 MB of garbage (status %d)\n", refused.status);
    return 2;
  }
  held &= Hold("quorvane-pdf --solutions, 200 MB of garbage refused, time", refused.milliseconds,
               Bound(argc, argv, "garbage_ms"), "ms");
  held &= Hold("quorvane-pdf --solutions, 200 MB of garbage refused, peak memory", refused.peak_kilobytes / 1024.0,
               Bound(argc, argv, "garbage_mb"), "MB");

  std::vector<double> starts;
  for (int run = 0; run < kRuns; ++run) starts.push_back(StartToTitleScreen(program));
  held &= Hold("quorvane, start to the title screen, median", Median(starts), Bound(argc, argv, "start_ms"), "ms");
  std::vector<double> escapes;
  for (int run = 0; run < kRuns; ++run) escapes.push_back(EscAtTheTitleToTheMenu(program));
  held &= Hold("quorvane, Esc alone at the title to the menu, median", Median(escapes), Bound(argc, argv, "esc_ms"), "ms");

  std::filesystem::remove_all(folder);
  return held ? 0 : 1;
}
