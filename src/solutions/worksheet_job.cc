#include "solutions/worksheet_job.h"

#include <array>
#include <charconv>
#include <utility>

#include "output/sheet_framing.h"
#include "pages/page_layout.h"
#include "pages/printed_pages.h"
#include "platform/cp437.h"
#include "solutions/solutions.h"
#include "solutions/working.h"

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

// The closing sequences that end a job; no job holds one before its end.
std::string ClosingSequence(const char* command) { return std::string("\f\r\n") + command + "\r\n"; }
const std::array<std::string, 2> kClosingSequences = {ClosingSequence(kSelectPc8SymbolSet),
                                                      ClosingSequence(kSelectRoman8SymbolSet)};
const std::array<const char*, 2> kClosingCommands = {kSelectPc8SymbolSet, kSelectRoman8SymbolSet};

std::string Quoted(std::string_view cp437) { return "\"" + Cp437ToUtf8(cp437) + "\""; }

bool IsSheetTitle(std::string_view text) {
  for (const WorksheetLayout& layout : kLayouts) {
    for (int kind = 1; kind <= static_cast<int>(layout.worksheet.kinds.size()); ++kind) {
      if (text == SheetTitle(layout.worksheet, kind)) return true;
    }
  }
  return false;
}

// A page's lines in code page 437, as the worksheets print them.
template <typename LineSink>
void ForEachLine(const PrintedPage& page, std::string& line, LineSink&& sink) {
  for (const std::u32string& printed : page) {
    line.resize(printed.size());
    for (std::size_t at = 0; at < printed.size(); ++at) {
      const char32_t character = printed[at];
      line[at] = character < 0x80 ? static_cast<char>(character)
                                  : static_cast<char>(UnicodeToCp437(character).value_or('?'));
    }
    sink(std::string_view(line));
  }
}

// Whether the first page that prints something of `bytes`, read with CR LF line ends
// where they have LF alone or CR CR LF, names a worksheet: whether the line ends are all
// that keeps the bytes from being a job.
bool NamesAWorksheetWithMendedLineEnds(std::string_view bytes) {
  std::string mended;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\r' && bytes.substr(at, 3) == "\r\r\n") continue;
    if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r')) mended += '\r';
    mended += bytes[at];
  }
  bool names = false, seen = false;
  std::string line;
  PrintedPageReader reader([&](const PrintedPage& page) {
    if (seen || !PrintsSomething(page)) return;
    seen = true;
    ForEachLine(page, line, [&](std::string_view text) { names |= IsSheetTitle(Trimmed(text)); });
  });
  reader.Read(mended);
  reader.Finish();
  return names;
}

// A job's lines, read into its problems and key.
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

  bool NamesAWorksheet() const { return layout_ != nullptr; }

  // What a job that ends here, before its closing sequence, still lacks.
  std::string MissingPart() const {
    if (!in_key_ || job_.sheet_number.empty()) return "it has no answer key";
    for (const PrintedProblem& problem : job_.problems) {
      if (problem.answers.size() < layout_->answer_lines) {
        return "the key has no answer to problem " + std::to_string(problem.number);
      }
    }
    return "it does not end with the key's form feed and symbol-set command";
  }

  // The job, whole once its closing sequence has come; `name` says which job it is.
  PrintedWorksheetJob Finish(const char* closing_command, const std::string& name) {
    if (job_.problems.empty()) throw SolutionsError("not a worksheet job: its worksheet holds no problems");
    if (!in_key_ || job_.sheet_number.empty()) throw SolutionsError(name + " has no answer key");
    for (const PrintedProblem& problem : job_.problems) {
      if (problem.lines.size() != layout_->problem_lines) {
        throw SolutionsError("not a worksheet job: problem " + std::to_string(problem.number) + " is not laid out as " +
                             std::string(layout_->worksheet.title) + " are");
      }
      bool empty = problem.answers.size() != layout_->answer_lines;
      for (const std::string& answer : problem.answers) {
        empty |= answer.empty() || (answer.find('=') != std::string::npos && AnswerValue(answer).empty());
      }
      if (empty) {
        throw SolutionsError(job_.SheetName() + ", problem " + std::to_string(problem.number) +
                             ": the key's answer is empty");
      }
    }
    job_.closing_command = closing_command;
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
      if (!numbered) throw SolutionsError("not a worksheet job: a problem line reads " + Quoted(Trimmed(line)));
      const std::size_t problem = ProblemNumbered(numbered->number);
      row_.push_back(problem);
      Take(job_.problems[problem], TextFrom(line, HalfStart(half) + numbered->after, half), half);
    }
  }

  void ReadContinuation(std::string_view line) {
    for (int half = 0; half < 2; ++half) {
      if (Trimmed(Half(line, half)).empty()) continue;
      if (static_cast<std::size_t>(half) >= row_.size()) {
        throw SolutionsError("not a worksheet job: a line reads " + Quoted(Trimmed(line)));
      }
      Take(job_.problems[row_[half]], TextFrom(line, HalfStart(half), half), half);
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
    problems.push_back({number, {}, {}, job_.kind, KeyHalf::kLeft});
    return problems.size() - 1;
  }

  void Take(PrintedProblem& problem, std::string_view text, int half) {
    if (in_key_) {
      problem.answers.emplace_back(Trimmed(text));
      problem.key_half = half == 0 ? KeyHalf::kLeft : KeyHalf::kRight;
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

// Where the first closing sequence in `bytes` ends, counted in `bytes`, with the command
// it ends on; `recent` are the job's bytes just before, where one may have begun. Only
// its form feeds are looked at again, so that a file of many jobs is read in one pass.
std::pair<std::size_t, const char*> EndOfClosingSequence(std::string_view recent, std::string_view bytes) {
  const auto closing_at = [](std::string_view text, std::size_t at) -> std::pair<std::size_t, const char*> {
    for (std::size_t which = 0; which < kClosingSequences.size(); ++which) {
      const std::string& closing = kClosingSequences[which];
      if (text.substr(at, closing.size()) == closing) return {at + closing.size(), kClosingCommands[which]};
    }
    return {std::string_view::npos, nullptr};
  };
  const std::string joined = std::string(recent) + std::string(bytes.substr(0, kClosingSequences[0].size()));
  for (std::size_t at = joined.find('\f'); at != std::string::npos && at < recent.size(); at = joined.find('\f', at + 1)) {
    const auto [end, command] = closing_at(joined, at);
    if (command != nullptr) return {end - recent.size(), command};
  }
  for (std::size_t at = bytes.find('\f'); at != std::string_view::npos; at = bytes.find('\f', at + 1)) {
    const auto found = closing_at(bytes, at);
    if (found.second != nullptr) return found;
  }
  return {std::string_view::npos, nullptr};
}

// The first bytes of a job are kept, while no page has named its worksheet, only so far:
// a job's first page takes a few kilobytes.
constexpr std::size_t kMostFirstBytes = 256 * 1024;

}  // namespace

// One job of the file, read as its bytes come.
class WorksheetJobReader::Job {
 public:
  // `name` is "the job" or "the job after sheet 537"; `after` the sheet before it, if any.
  Job(std::string name, std::string after)
      : name_(std::move(name)), after_(std::move(after)), pages_([this](const PrintedPage& page) { Page(page); }) {}

  void Read(std::string_view bytes) {
    if (bytes.empty()) return;
    NoteLineEnds(bytes);
    if (!lines_.NamesAWorksheet() && first_bytes_.size() < kMostFirstBytes) first_bytes_.append(bytes);
    pages_.Read(bytes);
    if (!lines_.NamesAWorksheet()) return;
    if (line_end_fault_) throw SolutionsError(*line_end_fault_);
    if (!first_bytes_.empty()) std::string().swap(first_bytes_);
  }

  PrintedWorksheetJob Finish(const char* closing_command) {
    if (!lines_.NamesAWorksheet()) NoWorksheet();
    return lines_.Finish(closing_command, name_);
  }

  // The end of the file before this job's closing sequence: a fault unless the job's bytes
  // print nothing at all.
  void EndOfFile() {
    pages_.Finish();
    if (!paged_) return;
    if (!lines_.NamesAWorksheet()) NoWorksheet();
    throw SolutionsError(name_ + " is cut short: " + lines_.MissingPart());
  }

 private:
  void Page(const PrintedPage& page) {
    try {
      ForEachLine(page, line_, [this](std::string_view text) { lines_.Read(text); });
      lines_.Read("");
    } catch (const SolutionsError&) {
      // Lines that end wrong are read wrong: that is the fault.
      if (line_end_fault_) throw SolutionsError(*line_end_fault_);
      throw;
    }
    // A job's first page names its worksheet; an empty one is no job's.
    paged_ = true;
    if (!lines_.NamesAWorksheet()) NoWorksheet();
  }

  [[noreturn]] void NoWorksheet() {
    if (line_end_fault_ && first_bytes_.size() < kMostFirstBytes && NamesAWorksheetWithMendedLineEnds(first_bytes_)) {
      throw SolutionsError(*line_end_fault_);
    }
    if (!after_.empty()) {
      throw SolutionsError("text after the whole job of " + after_ + " is no worksheet job: its first page names no worksheet");
    }
    throw SolutionsError("not a worksheet job: its first page names no worksheet");
  }

  // Every line of a job ends in CR LF; the first that does not is the fault, named once
  // the job shows itself a job.
  void NoteLineEnds(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos && !line_end_fault_;
         at = bytes.find('\n', at + 1)) {
      const char before = at >= 1 ? bytes[at - 1] : last_[1];
      const char two_before = at >= 2 ? bytes[at - 2] : at == 1 ? last_[1] : last_[0];
      if (before != '\r') {
        line_end_fault_ = "the lines of " + name_ + " end in LF alone, not CR LF";
      } else if (two_before == '\r') {
        line_end_fault_ = "the lines of " + name_ + " end in CR CR LF, not CR LF";
      }
    }
    if (bytes.size() >= 2) {
      last_ = {bytes[bytes.size() - 2], bytes.back()};
    } else {
      last_ = {last_[1], bytes.back()};
    }
  }

  std::string name_, after_;
  JobLines lines_;
  std::string line_;
  PrintedPageReader pages_;
  bool paged_ = false;  // a page has come
  std::array<char, 2> last_ = {'\0', '\0'};
  std::optional<std::string> line_end_fault_;
  std::string first_bytes_;
};

WorksheetJobReader::WorksheetJobReader(JobSink sink) : sink_(std::move(sink)) { StartJob(); }
WorksheetJobReader::~WorksheetJobReader() = default;

void WorksheetJobReader::StartJob() {
  job_ = std::make_unique<Job>(whole_jobs_ == 0 ? "the job" : "the job after " + last_sheet_, last_sheet_);
  recent_.clear();
}

void WorksheetJobReader::Read(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto [end, command] = EndOfClosingSequence(recent_, bytes);
    if (command == nullptr) {
      job_->Read(bytes);
      // No closing sequence is wholly in them.
      recent_ += bytes.substr(bytes.size() - std::min(bytes.size(), kClosingSequences[0].size()));
      recent_.erase(0, recent_.size() - std::min(recent_.size(), kClosingSequences[0].size() - 1));
      return;
    }
    job_->Read(bytes.substr(0, end));
    EndJob(command);
    bytes.remove_prefix(end);
  }
}

void WorksheetJobReader::EndJob(const char* closing_command) {
  const PrintedWorksheetJob job = job_->Finish(closing_command);
  last_sheet_ = job.SheetName();
  ++whole_jobs_;
  sink_(job);
  StartJob();
}

void WorksheetJobReader::Finish() {
  job_->EndOfFile();
  if (whole_jobs_ == 0) throw SolutionsError("not a worksheet job: it prints nothing");
}

std::string PrintedWorksheetJob::SheetName() const { return "sheet " + std::string(Trimmed(sheet_number)); }

}  // namespace quorvane
