#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "solutions/exact_number.h"
#include "solutions/worksheet_job.h"

namespace quorvane {

// How a problem is worked. kDefault is each worksheet's own way: linear equations have
// only that one, quadratics factor (or complete the square for complex roots), systems
// eliminate.
enum class SolutionMethod { kDefault, kFactor, kFormula, kSquare, kElimination, kSubstitution, kCramer };

// The method a --method NAME gives: factor, formula, square, elimination, substitution or
// cramer; nothing for any other name.
std::optional<SolutionMethod> SolutionMethodNamed(std::string_view name);
bool IsQuadraticMethod(SolutionMethod method);
bool IsSystemsMethod(SolutionMethod method);

// Why a job has no solutions: not a worksheet job, a job cut short, a method that is not
// for its worksheet, or a key that disagrees with the working. One line of UTF-8, naming
// the sheet and the problem where there is one.
class SolutionsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The worked solutions of a print job (the bytes the printer got), as a job in the same
// printer language, for the one PDF writer to set like any other job. Jobs one after the
// other, as a class set's NAME.prn holds them, get their solutions one after the other.
// Throws SolutionsError.
std::string WorkedSolutionsJob(std::string_view job, SolutionMethod method);

class WorksheetJobReader;

// The same a job at a time, as the jobs' bytes come piece by piece: each job's worked
// solutions go to `sink` once its key has come and its answers are held to the working,
// so that no more than one job is ever held. Throws SolutionsError, at the first page
// already for a file that is no job.
class JobsSolutions {
 public:
  using Sink = std::function<void(std::string_view worked_solutions)>;
  JobsSolutions(SolutionMethod method, Sink sink);
  ~JobsSolutions();
  JobsSolutions(const JobsSolutions&) = delete;
  JobsSolutions& operator=(const JobsSolutions&) = delete;

  void Read(std::string_view bytes);
  void Finish();

 private:
  SolutionMethod method_;
  Sink sink_;
  std::string solutions_;  // one job's, kept from job to job
  std::unique_ptr<WorksheetJobReader> reader_;
};

// One problem worked: its steps as the worked solutions print them, and the exact answer
// they reach (see Working::answer).
struct WorkedProblem {
  PrintedProblem printed;
  std::vector<std::string> steps;
  std::vector<ExactComplex> answer;
};
struct WorkedJob {
  PrintedWorksheetJob job;
  NumberStyle style = NumberStyle::kFractions;  // how the worksheet writes its numbers
  std::vector<WorkedProblem> problems;
};
// Every problem of one worksheet job worked. Throws SolutionsError.
WorkedJob WorkJob(std::string_view job, SolutionMethod method);

}  // namespace quorvane
