#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing_support {

// Reads a job's worked solutions as a teacher would, beside the job they were worked
// from, and returns every fault found: a page without its heading, a problem split
// across pages or not as the worksheet prints it, a line whose mathematics does not read
// or is not exactly true at the problem's solution (the solution taken from the key and
// held to the problem's own equation), and a last step that is not the key's answer.
// Empty when the solutions are sound.
std::vector<std::string> CheckWorkedSolutions(std::string_view solutions, std::string_view job);

}  // namespace quorvane::testing_support
