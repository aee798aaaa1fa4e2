#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job_reader.h"

namespace quorvane::testing_support {

// What a printed quadratic job turned out to hold; its kind: 1 whole, 2 integer, 3 fractional, 4 complex.
using QuadraticJobSummary = JobSummary;

// Reads a printed quadratic worksheet and its answer key and returns every fault found:
// layout, symbol-set commands, and mathematics (the two printed roots of each problem
// are exactly the roots of its printed equation, in exact rational arithmetic, in the
// form of the root kind, within the level's ranges). Empty when the job is sound.
std::vector<std::string> CheckQuadraticJob(std::string_view job, QuadraticJobSummary* summary = nullptr);

}  // namespace quorvane::testing_support
