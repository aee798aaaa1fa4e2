#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "linear/linear_problems.h"
#include "linear/linear_sheets.h"
#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "platform/printer.h"
#include "quadratic/quadratic_problems.h"
#include "quadratic/quadratic_sheets.h"
#include "systems/systems_problems.h"
#include "systems/systems_sheets.h"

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

constexpr int kCount = 100;

// Times whole jobs: `job` draws one 100-problem worksheet from the reseeded generator and
// lays out its pages, answer key and closing on the stream.
template <typename Job>
void TimeJobs(benchmark::State& state, Job job) {
  RandomGenerator random;
  CountingPrinter printer;
  int jobs = 0;
  for (auto _ : state) {
    random.ReseedFromClock({9, 0, jobs % 60, ++jobs % 100});
    const std::string sheet_number = DrawSheetNumber(random);
    PrintStream stream(printer);
    job(random, sheet_number, stream);
  }
  benchmark::DoNotOptimize(printer.bytes_);
}

void LinearJob(benchmark::State& state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const auto level = static_cast<std::int16_t>(state.range(1));
  TimeJobs(state, [&](RandomGenerator& random, const std::string& sheet_number, PrintStream& stream) {
    CoefficientPools pools;
    FillCoefficientPools(random, static_cast<std::int16_t>(10 * level), pools);
    LinearProblems problems(kCount);
    for (int i = 1; i <= kCount; ++i) GenerateLinearProblem(random, pools, i, kind, problems);
    const LinearSheet sheet{problems, kCount, level, kind, sheet_number, "LINEAR EQUATIONS - ROOTS", "ANSWER KEY - ROOTS"};
    PrintLinearWorksheet(stream, sheet);
    PrintLinearKey(stream, sheet);
    PrintClosingSequence(stream, kSelectPc8SymbolSet);
  });
}
BENCHMARK(LinearJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);

void QuadraticJob(benchmark::State& state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const auto level = static_cast<std::int16_t>(state.range(1));
  QuadraticCoefficients quad;
  TimeJobs(state, [&](RandomGenerator& random, const std::string& sheet_number, PrintStream& stream) {
    RootPools pools;
    FillRootPools(random, kind, static_cast<std::int16_t>(10 * level), pools);
    QuadraticProblems problems(kCount);
    for (int i = 1; i <= kCount; ++i) GenerateQuadraticProblem(random, pools, i, kind, quad, problems);
    const QuadraticSheet sheet{problems, kCount, level, kind, sheet_number, "QUADRATIC EQUATIONS - ROOTS",
                               "ANSWER KEY - ROOTS"};
    PrintQuadraticWorksheet(stream, sheet);
    PrintQuadraticKey(stream, sheet);
    PrintClosingSequence(stream, kSelectRoman8SymbolSet);
  });
}
BENCHMARK(QuadraticJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3, 4, 5}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);

// Kind 3 is decimal solutions with 1 place, kind 4 with 2.
void SystemsJob(benchmark::State& state) {
  const auto kind = static_cast<std::int16_t>(std::min<std::int64_t>(state.range(0), 3));
  const auto places = static_cast<std::int16_t>(state.range(0) == 4 ? 2 : 1);
  const auto level = static_cast<std::int16_t>(state.range(1));
  const auto range = static_cast<std::int16_t>(10 * level);
  TimeJobs(state, [&](RandomGenerator& random, const std::string& sheet_number, PrintStream& stream) {
    SystemPools pools;
    FillSystemPools(random, range, pools);
    Systems systems(kCount);
    for (int i = 1; i <= kCount; ++i) GenerateSystem(random, pools, i, kind, range, places, systems);
    const SystemsSheet sheet{systems, kCount, level, kind, sheet_number, "SYSTEMS OF EQUATIONS - ROOTS",
                             "ANSWER KEY - ROOTS"};
    PrintSystemsWorksheet(stream, sheet);
    PrintSystemsKey(stream, sheet);
    PrintClosingSequence(stream, kSelectPc8SymbolSet);
  });
}
BENCHMARK(SystemsJob)->ArgsProduct({{1, 2, 3, 4}, {1, 2, 3}})->ArgNames({"kind", "level"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvane

namespace {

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
