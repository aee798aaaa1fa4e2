/*
 * Times how long WorkedSolutionsJob takes to turn one finished job into its worked solutions, in
 * microseconds a job. Solutions makes the jobs with MakeClassSet before the timed loop, so drawing
 * the problems stays out of the figure. The small functions after it fix a worksheet and level,
 * and the registrations pass the method, and for systems the kind, as integers that are cast back
 * to their types.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "class/class_set.h"
#include "solutions/solutions.h"

namespace {

using quorvane::ClassSetChoices;
using quorvane::SolutionMethod;
using quorvane::WorksheetName;

// The worked solutions of 100-problem jobs, ten versions in turn: a class set of 999
// versions takes 999 of these.
void Solutions(benchmark::State& state, WorksheetName worksheet, std::int16_t kind, std::int16_t level,
               SolutionMethod method) {
  ClassSetChoices choices;
  choices.worksheet = worksheet;
  choices.kind = kind;
  choices.level = level;
  // Places go to decimal systems alone, which get 2; other choices get 0.
  choices.places = worksheet == WorksheetName::kSystems && kind == quorvane::kDecimalSystems ? 2 : 0;
  choices.problems = 100;
  choices.versions = 10;
  choices.seed = {9, 30, 0, 0};
  std::vector<std::string> jobs;
  quorvane::MakeClassSet(choices, [&](const quorvane::ClassVersion& version) { jobs.push_back(version.job); });
  std::size_t next = 0, bytes = 0;
  // The index wraps round the jobs made, and the summed sizes give each result a use, so the work
  // cannot be optimized away.
  for (auto _ : state) bytes += quorvane::WorkedSolutionsJob(jobs[next++ % jobs.size()], method).size();
  benchmark::DoNotOptimize(bytes);
}

void LinearSolutions(benchmark::State& state) { Solutions(state, WorksheetName::kLinear, 4, 5, SolutionMethod::kDefault); }
void QuadraticSolutions(benchmark::State& state) {
  Solutions(state, WorksheetName::kQuadratic, 3, 5, static_cast<SolutionMethod>(state.range(0)));
}
void SystemsSolutions(benchmark::State& state) {
  Solutions(state, WorksheetName::kSystems, static_cast<std::int16_t>(state.range(1)), 3,
            static_cast<SolutionMethod>(state.range(0)));
}
BENCHMARK(LinearSolutions)->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadraticSolutions)
    ->ArgsProduct({{static_cast<int>(SolutionMethod::kFactor), static_cast<int>(SolutionMethod::kFormula),
                    static_cast<int>(SolutionMethod::kSquare)}})
    ->ArgName("method")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SystemsSolutions)
    ->ArgsProduct({{static_cast<int>(SolutionMethod::kElimination), static_cast<int>(SolutionMethod::kSubstitution),
                    static_cast<int>(SolutionMethod::kCramer)},
                   {2, 3}})
    ->ArgNames({"method", "kind"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
