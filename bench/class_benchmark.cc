// The figures of quorvane-class: 999 versions of a 100-problem worksheet of each kind, at
// its slowest root kind and level, with and without the PDFs, and with the worked
// solutions by each method. Prints each figure and fails when one is over its bound; the
// solutions' time is said to meet its goal of 3 s or to miss it, and their memory is held
// to 64 MB.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Figure {
  double seconds;
  double peak_megabytes;
};

// One run of quorvane-class with `options`, as a process of its own, making a new set in
// `folder`.
Figure RunClass(const std::filesystem::path& folder, const std::vector<std::string>& options) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
  std::vector<std::string> words = {QUORVANE_CLASS_TOOL};
  words.insert(words.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(QUORVANE_CLASS_TOOL);
    std::exit(1);
  }
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "quorvane-class failed\n");
    std::exit(1);
  }
  return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace

int main() {
  char pattern[] = "/tmp/quorvane-class-benchmark-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  struct Worksheet {
    std::vector<std::string> options;
    std::vector<std::string> methods;  // of the solutions, "" the default
  };
  const std::vector<Worksheet> worksheets = {
      {{"--worksheet", "linear", "--roots", "integer", "--level", "5"}, {""}},
      {{"--worksheet", "quadratic", "--roots", "fractional", "--level", "5"}, {"", "formula", "square"}},
      {{"--worksheet", "systems", "--roots", "decimal", "--places", "2", "--level", "3"},
       {"", "substitution", "cramer"}},
  };
  constexpr double kRawBoundSeconds = 0.1, kPdfBoundSeconds = 5, kPdfBoundMegabytes = 64;
  constexpr double kSolutionsGoalSeconds = 3, kSolutionsBoundMegabytes = 64;
  bool within = true;
  std::printf("%-52s %10s %10s %10s\n", "999 versions of 100 problems", "seconds", "peak MB", "bound");
  for (const auto& [worksheet, methods] : worksheets) {
    std::vector<std::string> options = worksheet;
    options.insert(options.end(), {"--problems", "100", "--versions", "999", "--seed", "09:00:00.00",
                                   "--paper", "a4", "--out", (folder / "set").string()});
    const std::string name = worksheet[1] + " " + worksheet[3] + " level " + worksheet.back();

    // The median of five runs, as the raw jobs take a few milliseconds of a busy machine.
    std::vector<std::string> raw = options;
    raw.push_back("--no-pdf");
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) times.push_back(RunClass(folder, raw).seconds);
    std::sort(times.begin(), times.end());
    std::printf("%-52s %10.3f %10s %10s\n", (name + ", --no-pdf").c_str(), times[2], "", "0.100 s");
    within &= times[2] <= kRawBoundSeconds;

    const Figure pdf = RunClass(folder, options);
    std::printf("%-52s %10.3f %10.1f %10s\n", (name + ", with PDFs").c_str(), pdf.seconds, pdf.peak_megabytes,
                "5 s, 64 MB");
    within &= pdf.seconds <= kPdfBoundSeconds && pdf.peak_megabytes <= kPdfBoundMegabytes;

    for (const std::string& method : methods) {
      std::vector<std::string> solved = options;
      solved.push_back("--solutions");
      if (!method.empty()) solved.insert(solved.end(), {"--method", method});
      const Figure solutions = RunClass(folder, solved);
      const std::string row = name + ", solutions" + (method.empty() ? "" : " by " + method);
      std::printf("%-52s %10.3f %10.1f %10s  goal %s\n", row.c_str(), solutions.seconds, solutions.peak_megabytes,
                  "64 MB", solutions.seconds <= kSolutionsGoalSeconds ? "met" : "missed");
      within &= solutions.peak_megabytes <= kSolutionsBoundMegabytes;
    }
  }
  std::filesystem::remove_all(folder);
  if (!within) std::fprintf(stderr, "a figure is over its bound\n");
  return within ? 0 : 1;
}
