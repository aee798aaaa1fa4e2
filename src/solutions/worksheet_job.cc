#include "solutions/worksheet_job.h"

#include <array>
#include <charconv>

#include "output/sheet_framing.h"
#include "pages/printed_pages.h"
#include "platform/cp437.h"
#include "solutions/solutions.h"

namespace quorvane {
namespace {

// Where each worksheet's problems and answers stand: the column (from 0) where the right
// half of a line starts, where the problems' texts start in each half, and how many lines
// a problem and its answer take.
struct WorksheetLayout {
  const WorksheetDescriptor& worksheet;
  std::size_t right_half;
  std::array<std::size_t, 2> text_columns;
  std::size_t problem_lines;
  std::size_t answer_lines;
};
const std::array<WorksheetLayout, 3> kLayouts = {{
    {kLinearWorksheet, 41, {8, 47}, 1, 1},
    {kQuadraticWorksheet, 39, {6, 45}, 1, 2},
    {kSystemsWorksheet, 41, {8, 47}, 2, 2},
}};

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::string_view TrimmedEnd(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// A problem's number in a half line: "12." and where what follows it starts.
struct NumberedCell {
  int number = 0;
  std::size_t after = 0;
};
std::optional<NumberedCell> ReadNumberedCell(std::string_view half) {
  const std::size_t start = half.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  NumberedCell read;
  const auto [end, error] = std::from_chars(half.data() + start, half.data() + half.size(), read.number);
  if (error != std::errc() || end == half.data() + half.size() || *end != '.' || read.number < 1) return std::nullopt;
  read.after = end + 1 - half.data();
  return read;
}

class JobLines {
 public:
  void Read(std::string_view line) {
    const std::string_view text = Trimmed(line);
    if (text.empty()) {
      row_.clear();
      return;
    }
    if (!layout_) return FindTitle(text);
    if (StartsWith(text, "ANSWER KEY")) {
      in_key_ = true;
      row_.clear();
      return;
    }
    if (line.find_first_not_of(' ') <= 1 && ReadNumberedCell(Half(line, 0))) {
      return ReadRow(line);
    }
    if (!row_.empty()) return ReadContinuation(line);
    if (in_key_ && job_.sheet_number.empty() && StartsWith(text, "SHEET # ")) ReadSheetLine(text);
  }

  PrintedWorksheetJob Finish(std::string_view bytes) {
    if (!layout_) throw SolutionsError("not a worksheet job: no page names a worksheet");
    if (job_.problems.empty()) throw SolutionsError("not a worksheet job: its worksheet holds no problems");
    if (!in_key_ || job_.sheet_number.empty()) throw SolutionsError("the job is cut short: it has no answer key");
    for (const PrintedProblem& problem : job_.problems) {
      if (problem.lines.size() != layout_->problem_lines) {
        throw SolutionsError("not a worksheet job: problem " + std::to_string(problem.number) + " is not laid out as " +
                             std::string(layout_->worksheet.title) + " are");
      }
      if (problem.answers.size() != layout_->answer_lines) {
        throw SolutionsError("the job is cut short: the key has no answer to problem " +
                             std::to_string(problem.number));
      }
    }
    for (const char* command : {kSelectPc8SymbolSet, kSelectRoman8SymbolSet}) {
      const std::string ending = std::string("\f\r\n") + command + "\r\n";
      if (bytes.size() >= ending.size() && bytes.substr(bytes.size() - ending.size()) == ending) {
        job_.closing_command = command;
      }
    }
    if (job_.closing_command.empty()) {
      throw SolutionsError("the job is cut short: it does not end with the key's form feed and symbol-set command");
    }
    return std::move(job_);
  }

 private:
  void FindTitle(std::string_view text) {
    for (const WorksheetLayout& layout : kLayouts) {
      for (int kind = 1; kind <= static_cast<int>(layout.worksheet.kinds.size()); ++kind) {
        if (text != SheetTitle(layout.worksheet, kind)) continue;
        layout_ = &layout;
        job_.worksheet = &layout.worksheet;
        job_.kind = kind;
        job_.title = text;
      }
    }
  }

  void ReadRow(std::string_view line) {
    row_.clear();
    for (int half = 0; half < 2; ++half) {
      const std::string_view cell = Half(line, half);
      if (Trimmed(cell).empty()) continue;
      const std::optional<NumberedCell> numbered = ReadNumberedCell(cell);
      if (!numbered) throw SolutionsError("not a worksheet job: a problem line reads \"" + std::string(Trimmed(line)) + "\"");
      const std::size_t problem = ProblemNumbered(numbered->number);
      row_.push_back(problem);
      Take(job_.problems[problem], TextFrom(line, HalfStart(half) + numbered->after, half));
    }
  }

  void ReadContinuation(std::string_view line) {
    for (int half = 0; half < 2; ++half) {
      if (Trimmed(Half(line, half)).empty()) continue;
      if (static_cast<std::size_t>(half) >= row_.size()) {
        throw SolutionsError("not a worksheet job: a line reads \"" + std::string(Trimmed(line)) + "\"");
      }
      Take(job_.problems[row_[half]], TextFrom(line, HalfStart(half), half));
    }
  }

  std::size_t HalfStart(int half) const { return half == 0 ? 0 : layout_->right_half; }
  std::string_view Half(std::string_view line, int half) const {
    const std::size_t start = std::min(line.size(), HalfStart(half));
    return half == 0 ? line.substr(0, layout_->right_half) : line.substr(start);
  }
  // A half line's text from `from`, its blanks kept where the text column starts later, so
  // that a system's x terms stand one under the other as on the worksheet.
  std::string_view TextFrom(std::string_view line, std::size_t from, int half) const {
    const std::size_t end = half == 0 ? std::min(line.size(), layout_->right_half) : line.size();
    while (from < end && line[from] == ' ' && from < layout_->text_columns[half]) ++from;
    return TrimmedEnd(line.substr(std::min(from, end), end - std::min(from, end)));
  }

  // The index of the problem numbered `number`, new on the worksheet.
  std::size_t ProblemNumbered(int number) {
    std::vector<PrintedProblem>& problems = job_.problems;
    if (in_key_) {
      if (number != next_answer_ || number > static_cast<int>(problems.size())) {
        throw SolutionsError("not a worksheet job: the key answers problem " + std::to_string(number) +
                             " out of the worksheet's order");
      }
      ++next_answer_;
      return number - 1;
    }
    if (number != static_cast<int>(problems.size()) + 1 || number > kMostProblems) {
      throw SolutionsError("not a worksheet job: its problems are not numbered 1, 2, 3 and on to at most " +
                           std::to_string(kMostProblems));
    }
    problems.push_back({number, {}, {}});
    return problems.size() - 1;
  }

  void Take(PrintedProblem& problem, std::string_view text) {
    if (in_key_) {
      problem.answers.emplace_back(Trimmed(text));
    } else {
      problem.lines.emplace_back(text);
    }
  }

  // "SHEET #  537" or "SHEET #  537 - LEVEL: 2".
  void ReadSheetLine(std::string_view text) {
    job_.sheet_number = std::string(text.substr(8, 4));
    job_.sheet_number.resize(4, ' ');
    const std::size_t level = text.find(" - LEVEL:");
    if (level == std::string_view::npos) return;
    const std::string_view digits = Trimmed(text.substr(level + 9));
    std::int16_t value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc()) job_.key_level = value;
  }

  const WorksheetLayout* layout_ = nullptr;
  bool in_key_ = false;
  int next_answer_ = 1;
  std::vector<std::size_t> row_;  // the problems the last numbered line began
  PrintedWorksheetJob job_;
};

}  // namespace

std::string PrintedWorksheetJob::SheetName() const { return "sheet " + std::string(Trimmed(sheet_number)); }

PrintedWorksheetJob ReadWorksheetJob(std::string_view job) {
  JobLines lines;
  std::string line;
  PrintedPageReader reader([&](const PrintedPage& page) {
    for (const std::u32string& printed : page) {
      line.resize(printed.size());
      for (std::size_t at = 0; at < printed.size(); ++at) {
        const char32_t character = printed[at];
        line[at] = character < 0x80 ? static_cast<char>(character)
                                    : static_cast<char>(UnicodeToCp437(character).value_or('?'));
      }
      lines.Read(line);
    }
    lines.Read("");
  });
  reader.Read(job);
  reader.Finish();
  return lines.Finish(job);
}

}  // namespace quorvane
