#include "solutions/solutions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "platform/printer.h"
#include "solutions/worked_problems.h"
#include "solutions/worksheet_job.h"

namespace quorvane {
namespace {

constexpr std::array<std::pair<std::string_view, SolutionMethod>, 6> kMethodNames = {{
    {"factor", SolutionMethod::kFactor},
    {"formula", SolutionMethod::kFormula},
    {"square", SolutionMethod::kSquare},
    {"elimination", SolutionMethod::kElimination},
    {"substitution", SolutionMethod::kSubstitution},
    {"cramer", SolutionMethod::kCramer},
}};

std::string_view MethodName(SolutionMethod method) {
  for (const auto& [name, named] : kMethodNames) {
    if (named == method) return name;
  }
  return "default";
}

// The solutions' own lines a page holds at most: as many as a key's page, well inside
// the form.
constexpr int kLinesPerPage = 60;
// The symbol-set line and the first page's heading; a continuation page's heading.
constexpr int kFirstHeadingLines = 11;
constexpr int kContinuationHeadingLines = 5;
constexpr int kNumberColumn = 2;
constexpr int kWorkingColumn = 9;
constexpr std::size_t kWorkingWidth = PrintStream::kLineWidth - (kWorkingColumn - 1);

void CheckMethodFits(SolutionMethod method, const PrintedWorksheetJob& job) {
  if (method == SolutionMethod::kDefault) return;
  const bool fits = job.worksheet->worksheet == WorksheetName::kQuadratic ? IsQuadraticMethod(method)
                    : job.worksheet->worksheet == WorksheetName::kSystems  ? IsSystemsMethod(method)
                                                                           : false;
  if (!fits) {
    throw SolutionsError("the method " + std::string(MethodName(method)) + " is not for " + job.SheetName() + ", " +
                         job.title);
  }
}

NumberStyle StyleOf(const PrintedWorksheetJob& job) {
  const bool decimals = job.worksheet->kinds[job.kind - 1].name == "decimal";
  return decimals ? NumberStyle::kDecimals : NumberStyle::kFractions;
}

void Work(const PrintedWorksheetJob& job, const PrintedProblem& problem, SolutionMethod method, Working& working) {
  switch (job.worksheet->worksheet) {
    case WorksheetName::kLinear:
      return WorkLinearProblem(problem, job.SheetName(), working);
    case WorksheetName::kQuadratic:
      return WorkQuadraticProblem(problem, method, job.SheetName(), working);
    case WorksheetName::kSystems:
      return WorkSystemsProblem(problem, method, StyleOf(job), job.SheetName(), working);
  }
}

// A step too wide for its line keeps its words on one line and its mathematics on the next.
int WorkingLines(std::string_view step) { return step.size() > kWorkingWidth && step.find(": ") != step.npos ? 2 : 1; }

void PrintStep(PrintStream& printer, std::string_view step) {
  const std::size_t colon = step.find(": ");
  if (WorkingLines(step) == 2) {
    printer.Tab(kWorkingColumn).Text(step.substr(0, colon + 1)).EndLine();
    step.remove_prefix(colon + 2);
  }
  printer.Tab(kWorkingColumn).Text(step).EndLine();
}

}  // namespace

std::optional<SolutionMethod> SolutionMethodNamed(std::string_view name) {
  for (const auto& [method_name, method] : kMethodNames) {
    if (method_name == name) return method;
  }
  return std::nullopt;
}

bool IsQuadraticMethod(SolutionMethod method) {
  return method == SolutionMethod::kFactor || method == SolutionMethod::kFormula || method == SolutionMethod::kSquare;
}

bool IsSystemsMethod(SolutionMethod method) {
  return method == SolutionMethod::kElimination || method == SolutionMethod::kSubstitution ||
         method == SolutionMethod::kCramer;
}

void ProblemFault(const std::string& sheet, const PrintedProblem& problem, const std::string& fault) {
  throw SolutionsError(sheet + ", problem " + std::to_string(problem.number) + ": " + fault);
}

void KeyDisagrees(const std::string& sheet, const PrintedProblem& problem, std::string_view working) {
  std::string key;
  for (const std::string& answer : problem.answers) key += (key.empty() ? "" : ", ") + answer;
  ProblemFault(sheet, problem, "the key gives " + key + " where the working gives " + std::string(working));
}

void AppendQuotient(std::string& out, char variable, ExactRational numerator, ExactRational denominator,
                    NumberStyle style) {
  out += variable;
  out += " = ";
  const ExactRational quotient = numerator / denominator;
  const std::string reduced = ExactRationalText(quotient, style);
  if (denominator.Magnitude() == ExactRational(1) || numerator.Sign() == 0) {
    out += reduced;
    return;
  }
  const std::size_t start = out.size();
  if (quotient.Sign() < 0) out += '-';
  AppendExactRational(out, numerator.Magnitude(), style);
  out += '/';
  AppendFactor(out, denominator.Magnitude(), style);
  if (std::string_view(out).substr(start) == reduced) return;
  out += " = ";
  out += reduced;
}

namespace {

// Where the first of the jobs in `jobs` ends: after its key's closing form feed and
// symbol-set command, or at the end.
std::size_t EndOfFirstJob(std::string_view jobs) {
  std::size_t end = jobs.size();
  for (const char* command : {kSelectPc8SymbolSet, kSelectRoman8SymbolSet}) {
    const std::string closing = std::string("\f\r\n") + command + "\r\n";
    const std::size_t at = jobs.find(closing);
    if (at != std::string_view::npos) end = std::min(end, at + closing.size());
  }
  return end;
}

void AppendWorkedSolutions(std::string_view job_bytes, SolutionMethod method, std::string& solutions) {
  const PrintedWorksheetJob job = ReadWorksheetJob(job_bytes);
  CheckMethodFits(method, job);

  StringPrinter bytes(solutions);
  PrintStream printer(bytes);
  const std::string title = job.title + " - SOLUTIONS";
  printer.Text(kSelectPc8SymbolSet).EndLine();
  PrintSolutionsHeading(printer, title, job.sheet_number, job.key_level);
  int lines_on_page = kFirstHeadingLines;

  Working working;
  for (const PrintedProblem& problem : job.problems) {
    working.Clear();
    Work(job, problem, method, working);
    int lines = static_cast<int>(problem.lines.size());
    for (std::size_t step = 0; step < working.lines(); ++step) lines += WorkingLines(working.line(step));
    if (lines_on_page + lines > kLinesPerPage) {
      printer.FormFeed();
      PrintSheetTitle(printer, title, job.sheet_number);
      lines_on_page = kContinuationHeadingLines;
    }
    AppendProblemNumber(printer.Tab(kNumberColumn).line_buffer(), problem.number);
    for (const std::string& line : problem.lines) printer.Tab(kWorkingColumn).Text(line).EndLine();
    for (std::size_t step = 0; step < working.lines(); ++step) PrintStep(printer, working.line(step));
    printer.EndLine();
    lines_on_page += lines + 1;
  }
  PrintClosingSequence(printer, job.closing_command.c_str());
}

}  // namespace

WorkedJob WorkJob(std::string_view job_bytes, SolutionMethod method) {
  WorkedJob worked{ReadWorksheetJob(job_bytes), {}, {}};
  CheckMethodFits(method, worked.job);
  worked.style = StyleOf(worked.job);
  Working working;
  for (const PrintedProblem& problem : worked.job.problems) {
    working.Clear();
    Work(worked.job, problem, method, working);
    WorkedProblem& done = worked.problems.emplace_back(WorkedProblem{problem, {}, working.answer()});
    for (std::size_t step = 0; step < working.lines(); ++step) done.steps.emplace_back(working.line(step));
  }
  return worked;
}

std::string WorkedSolutionsJob(std::string_view jobs, SolutionMethod method) {
  std::string solutions;
  solutions.reserve(jobs.size() * 2);
  do {
    const std::size_t end = EndOfFirstJob(jobs);
    AppendWorkedSolutions(jobs.substr(0, end), method, solutions);
    jobs.remove_prefix(end);
  } while (!jobs.empty());
  return solutions;
}

}  // namespace quorvane
