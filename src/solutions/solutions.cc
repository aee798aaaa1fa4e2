/*
 * Reads printed worksheet jobs and works their problems, giving the solutions either as a new
 * print job or as data. WorksheetJobReader parses the bytes and calls back with a job. The method
 * is checked against its worksheet, and Work then fills one Working, which is cleared before the
 * next problem. AppendWorkedSolutions measures a problem's lines before it prints them, so that a
 * page break falls between problems, while WorkJob keeps the steps as unbroken strings. On both
 * paths Read has to be followed by Finish.
 */
#include "solutions/solutions.h"

#include <array>
#include <optional>
#include <utility>

#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "solutions/worked_problems.h"
#include "solutions/worksheet_job.h"

namespace quorvane {
namespace {

// kDefault has no row here, so SolutionMethodNamed does not know the name "default", though
// MethodName writes it.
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
// Columns count from 1, so the 8 columns before column 9 come off the line's width.
constexpr std::size_t kWorkingWidth = PrintStream::kLineWidth - (kWorkingColumn - 1);

// kDefault fits every worksheet. A linear worksheet reaches the last branch, so any named method
// is refused for it.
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
  // The job numbers its kinds from 1, so kind 1 is kinds[0].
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

// The printed lines of a step: one where it fits; else its words on one line and its
// mathematics on the next, a chain still too wide broken before an " = " that goes on.
template <typename Visit>
void ForEachPrintedLine(std::string_view step, Visit&& visit) {
  if (step.size() <= kWorkingWidth) return visit(step);
  const std::size_t colon = step.find(": ");
  if (colon != std::string_view::npos) {
    // The colon stays at the end of the words' line; the blank after it is printed on neither
    // line.
    visit(step.substr(0, colon + 1));
    step.remove_prefix(colon + 2);
  }
  while (step.size() > kWorkingWidth) {
    // The last " = " in reach is taken, to fill the line as far as it goes. The blank before the
    // sign is dropped: "a = b = c" cut at its second sign gives "a = b" and "= c". With no sign to
    // cut at, the rest is printed wider than the column.
    const std::size_t cut = step.substr(0, kWorkingWidth + 1).rfind(" = ");
    if (cut == std::string_view::npos || cut == 0) break;
    visit(step.substr(0, cut));
    step.remove_prefix(cut + 1);
  }
  visit(step);
}

// Counts by the same walk that PrintStep prints by, so the page count and the printed lines agree.
int WorkingLines(std::string_view step) {
  int lines = 0;
  ForEachPrintedLine(step, [&](std::string_view) { ++lines; });
  return lines;
}

void PrintStep(PrintStream& printer, std::string_view step) {
  ForEachPrintedLine(step, [&](std::string_view line) { printer.Tab(kWorkingColumn).Text(line).EndLine(); });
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
  throw SolutionsError(sheet + ", problem " + std::to_string(problem.number) + ": " + Cp437ToUtf8(fault));
}

void KeyDisagrees(const std::string& sheet, const PrintedProblem& problem, std::string_view working) {
  std::string key;
  for (const std::string& answer : problem.answers) key += (key.empty() ? "" : ", ") + answer;
  ProblemFault(sheet, problem, "the key gives " + key + " where the working gives " + std::string(working));
}

void AppendQuotientSteps(std::string& out, ExactRational numerator, ExactRational denominator,
                         NumberStyle style) {
  // The denominator must not be 0, as the division comes before any test.
  const ExactRational quotient = numerator / denominator;
  // Nothing to show for a divisor of 1 or a numerator of 0: 10 over 1 gives "10" and 0 over -5
  // gives "0".
  if (denominator == ExactRational(1) || numerator.Sign() == 0) return AppendExactRational(out, quotient, style);
  // The string may already hold text, such as the "x = " from AppendQuotient, so the comparison
  // below needs the place where this quotient begins.
  const std::size_t start = out.size();
  // A fraction over a fraction reads only with its brackets and a division sign.
  if (WrittenAsFraction(numerator, style) || WrittenAsFraction(denominator, style)) {
    (WrittenAsFraction(numerator, style) ? AppendFactor : AppendExactRational)(out, numerator, style);
    out += ' ';
    out += kDivide;
    out += ' ';
  } else {
    AppendExactRational(out, numerator, style);
    out += '/';
  }
  AppendFactor(out, denominator, style);
  const std::string reduced = ExactRationalText(quotient, style);
  // 17/7 is already in lowest terms and ends here; 15/(-6) differs from -5/2 and goes on to " =
  // -5/2".
  if (std::string_view(out).substr(start) == reduced) return;
  out += " = ";
  out += reduced;
}

void AppendQuotient(std::string& out, char variable, ExactRational numerator, ExactRational denominator,
                    NumberStyle style) {
  out += variable;
  out += " = ";
  AppendQuotientSteps(out, numerator, denominator, style);
}

namespace {

void AppendWorkedSolutions(const PrintedWorksheetJob& job, SolutionMethod method, std::string& solutions) {
  // Checked before anything is written, so a refused method leaves the string as it was.
  CheckMethodFits(method, job);

  StringPrinter bytes(solutions);
  PrintStream printer(bytes);
  const std::string title = job.title + " - SOLUTIONS";
  printer.Text(kSelectPc8SymbolSet).EndLine();
  PrintSolutionsHeading(printer, title, job.sheet_number, job.key_level);
  // Has to match the lines printed so far, or the page breaks shift.
  int lines_on_page = kFirstHeadingLines;

  Working working;
  for (const PrintedProblem& problem : job.problems) {
    working.Clear();
    Work(job, problem, method, working);
    int lines = static_cast<int>(problem.lines.size());
    for (std::size_t step = 0; step < working.lines(); ++step) lines += WorkingLines(working.line(step));
    // The problem's closing blank line is left out of the test. After the 11 heading lines, 49
    // more just fit (60), and 50 go to a new page.
    if (lines_on_page + lines > kLinesPerPage) {
      printer.FormFeed();
      PrintSheetTitle(printer, title, job.sheet_number);
      lines_on_page = kContinuationHeadingLines;
    }
    // The number waits in the line buffer without an EndLine, so the problem's first line is set
    // beside it.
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
  std::optional<PrintedWorksheetJob> first;
  WorksheetJobReader reader([&first](const PrintedWorksheetJob& job) {
    if (first) throw SolutionsError("more than one job where one was expected");
    first = job;
  });
  reader.Read(job_bytes);
  reader.Finish();
  if (!first) throw SolutionsError("no worksheet job");
  WorkedJob worked{std::move(*first), {}, {}};
  CheckMethodFits(method, worked.job);
  worked.style = StyleOf(worked.job);
  Working working;
  for (const PrintedProblem& problem : worked.job.problems) {
    working.Clear();
    Work(worked.job, problem, method, working);
    // The answer is copied now, because the next round clears the Working. The steps are copied
    // below for the same reason, without the breaks that PrintStep makes.
    WorkedProblem& done = worked.problems.emplace_back(WorkedProblem{problem, {}, working.answer()});
    for (std::size_t step = 0; step < working.lines(); ++step) done.steps.emplace_back(working.line(step));
  }
  return worked;
}

std::string WorkedSolutionsJob(std::string_view jobs, SolutionMethod method) {
  std::string solutions;
  solutions.reserve(jobs.size() * 2);
  JobsSolutions worked(method, [&solutions](std::string_view job) { solutions += job; });
  worked.Read(jobs);
  worked.Finish();
  return solutions;
}

JobsSolutions::JobsSolutions(SolutionMethod method, Sink sink)
    : method_(method),
      sink_(std::move(sink)),
      reader_(std::make_unique<WorksheetJobReader>([this](const PrintedWorksheetJob& job) {
        // One buffer serves job after job, so the view given to the sink holds only until the next
        // job.
        solutions_.clear();
        AppendWorkedSolutions(job, method_, solutions_);
        sink_(solutions_);
      })) {}

// Defined here because deleting through the unique_ptr needs the complete WorksheetJobReader,
// which the header only declares.
JobsSolutions::~JobsSolutions() = default;

void JobsSolutions::Read(std::string_view bytes) { reader_->Read(bytes); }

void JobsSolutions::Finish() { reader_->Finish(); }

}  // namespace quorvane
