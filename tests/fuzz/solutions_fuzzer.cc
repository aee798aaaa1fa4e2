// Feeds arbitrary print jobs to the worked solutions with each method: the only way out
// is a job's solutions or a SolutionsError, and solutions are whole lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "solutions/solutions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto method = static_cast<quorvane::SolutionMethod>(data[0] % 7);
  const std::string_view job(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const std::string solutions = quorvane::WorkedSolutionsJob(job, method);
    if (solutions.size() < 2 || solutions.substr(solutions.size() - 2) != "\r\n") std::abort();
  } catch (const quorvane::SolutionsError&) {
  }
  return 0;
}
