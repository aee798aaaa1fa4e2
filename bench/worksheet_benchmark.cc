#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "linear/linear_worksheet.h"
#include "output/print_stream.h"
#include "platform/printer.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/worksheet_steps.h"
#include "systems/systems_worksheet.h"

namespace quorvane {
namespace {

// Counts the bytes instead of keeping them, so the figure is generation and layout.
class CountingPrinter final : public Printer {
 public:
  void BeginJob(std::string_view) override {}
  void Send(std::string_view bytes) override { bytes_ += bytes.size(); }
  void EndJob() override {}
  std::size_t bytes_ = 0;
};

// Times whole jobs: `job` draws `count` problems from the reseeded generator and lays out
// its pages, answer key and closing on the stream, as the worksheets and class sets do.
void TimeJobs(benchmark::State& state, WorksheetJob& job, int count) {
  RandomGenerator random;
  CountingPrinter printer;
  int jobs = 0;
  for (auto _ : state) {
    random.ReseedFromClock({9, 0, jobs % 60, ++jobs % 100});
    PrintStream stream(printer);
    MakeWholeJob(job, random, count, stream);
  }
  state.SetComplexityN(count);
  benchmark::DoNotOptimize(printer.bytes_);
}

void RunLinearJob(benchmark::State& state, std::int16_t kind, std::int16_t level, int count) {
  LinearJob job(kind, level);
  TimeJobs(state, job, count);
}

void RunQuadraticJob(benchmark::State& state, std::int16_t kind, std::int16_t level, int count) {
  QuadraticJob job(kind, level);
  TimeJobs(state, job, count);
}

// Kind 3 is decimal solutions with 1 place, kind 4 with 2.
void RunSystemsJob(benchmark::State& state, std::int16_t kind_and_places, std::int16_t level, int count) {
  const auto places = static_cast<std::int16_t>(kind_and_places == 4 ? 2 : 1);
  SystemsJob job(std::min<std::int16_t>(kind_and_places, 3), level, places);
  TimeJobs(state, job, count);
}

}  // namespace
}  // namespace quorvane

namespace {

using quorvane::RunLinearJob;
using quorvane::RunQuadraticJob;
using quorvane::RunSystemsJob;

constexpr int kCount = 100;

std::int16_t Arg(const benchmark::State& state, int index) { return static_cast<std::int16_t>(state.range(index)); }

// Every kind and level of each worksheet at 100 problems.
void LinearJob(benchmark::State& state) { RunLinearJob(state, Arg(state, 0), Arg(state, 1), kCount); }
void QuadraticJob(benchmark::State& state) { RunQuadraticJob(state, Arg(state, 0), Arg(state, 1), kCount); }
void SystemsJob(benchmark::State& state) { RunSystemsJob(state, Arg(state, 0), Arg(state, 1), kCount); }
BENCHMARK(LinearJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadraticJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemsJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);

// The slowest kind and level of each worksheet at counts from 2 to 100, fitted to a line.
void LinearJobByCount(benchmark::State& state) { RunLinearJob(state, quorvane::kIntegerRoots, 5, Arg(state, 0)); }
void QuadraticJobByCount(benchmark::State& state) {
  RunQuadraticJob(state, quorvane::kFractionalQuadraticRoots, 5, Arg(state, 0));
}
void SystemsJobByCount(benchmark::State& state) { RunSystemsJob(state, 4, 3, Arg(state, 0)); }
BENCHMARK(LinearJobByCount)->DenseRange(2, 100, 14)->ArgName("count")->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadraticJobByCount)->DenseRange(2, 100, 14)->ArgName("count")->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemsJobByCount)->DenseRange(2, 100, 14)->ArgName("count")->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Reports as usual and remembers each benchmark's median, to hold it to a bound.
class BoundReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name == "median" && run.GetAdjustedRealTime() > slowest_median_) {
        slowest_median_ = run.GetAdjustedRealTime();
        slowest_ = run.benchmark_name();
      }
    }
  }
  double slowest_median_ = 0;
  std::string slowest_;
};

}  // namespace

// With --bound_us=N, fails unless every benchmark's median stays under N microseconds
// (run it with repetitions, so that there are medians).
int main(int argc, char** argv) {
  double bound_us = 0;
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--bound_us=", 0) == 0) {
      bound_us = std::stod(argument.substr(11));
    } else {
      arguments.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  BoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (bound_us > 0 && reporter.slowest_median_ >= bound_us) {
    std::fprintf(stderr, "%s: median %.1f us is not under %.0f us\n", reporter.slowest_.c_str(),
                 reporter.slowest_median_, bound_us);
    return 1;
  }
  return 0;
}
