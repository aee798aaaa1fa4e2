#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "job_reader.h"

namespace quorvane::testing_support {

// What a printed systems job turned out to hold; its kind: 1 integral, 2 fractional, 3 decimal.
struct SystemsJobSummary : JobSummary {
  int most_decimals = 0;  // the most decimal places of any printed solution
};

// Reads a printed systems worksheet and its answer key and returns every fault found:
// layout, and mathematics (each printed solution satisfies both printed equations, in
// exact rational arithmetic or, for decimal solutions, within the rounding of constants
// printed with two decimals; the determinant is not 0; fractions are reduced; numbers
// lie in the level's ranges). `decimal_places`, if not 0, bounds decimal solutions.
std::vector<std::string> CheckSystemsJob(std::string_view job, SystemsJobSummary* summary = nullptr,
                                         int decimal_places = 0);

}  // namespace quorvane::testing_support
