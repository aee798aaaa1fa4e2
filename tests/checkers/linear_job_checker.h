#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job_reader.h"

namespace quorvane::testing_support {

// What a printed linear job turned out to hold; its kind: 1 whole, 2 integer, 3 fractional, 4 decimal.
using LinearJobSummary = JobSummary;

// Reads a printed linear worksheet and its answer key as a teacher would and returns
// every fault found: layout (headings, columns, pages, form feeds), and mathematics
// (each answer solves its equation, in exact rational arithmetic, in the form of the
// root kind, with coefficients in the level's range). Empty when the job is sound.
std::vector<std::string> CheckLinearJob(std::string_view job, LinearJobSummary* summary = nullptr);

}  // namespace quorvane::testing_support
