/*
 * Sorts the lines of a printed sheet into titles, headings, labels, formulas and text, and returns
 * them in the order they are to be read. Each line is tried against the kinds in turn, and its
 * pieces are gathered in blocks, one for a problem or one for a line of its own. Blocks of
 * problems that stand side by side are then sorted by number and flattened into runs. The current
 * part and the open problems are kept between calls, so pages must be read in order for text to go
 * on with a problem from the page before.
 */
#include "pages/sheet_reading.h"

#include <algorithm>
#include <iterator>

#include "output/spoken_math.h"
#include "platform/cp437.h"

namespace quorvane {
namespace {

// A label stands at the start of a line, or three blanks after the text before it.
constexpr int kLabelGap = 3;
// A first label may begin in columns 0 to 4; a number further in counts as text.
constexpr std::size_t kLatestFirstLabel = 4;
// Shorter rows of signs are left to be read as ordinary text.
constexpr std::size_t kShortestRule = 10;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The result is a view into the argument, which has to outlive it.
std::u32string_view Trimmed(std::u32string_view text) {
  const std::size_t first = text.find_first_not_of(U' ');
  if (first == std::u32string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(U' ') - first + 1);
}

bool IsRule(std::u32string_view trimmed) {
  // The length is tested first, so `trimmed[0]` exists. The line must then repeat that one
  // character to its end.
  return trimmed.size() >= kShortestRule && trimmed.find_first_not_of(trimmed[0]) == std::u32string_view::npos &&
         std::u32string_view(U"=-_*").find(trimmed[0]) != std::u32string_view::npos;
}

// Titles and headings begin with a capital.
bool BeginsWithCapital(std::u32string_view trimmed) { return !trimmed.empty() && trimmed[0] >= U'A' && trimmed[0] <= U'Z'; }

bool IsPartTitle(std::u32string_view trimmed) {
  // A cheap test first, which spares most lines the conversion to UTF-8.
  if (!BeginsWithCapital(trimmed)) return false;
  const std::string text = Utf8(trimmed);
  return IsWorksheetTitle(text) || IsTitleLine(text, "ANSWER KEY");
}

// The heading lines that every page of a part repeats.
bool IsHeadingLine(std::u32string_view trimmed) {
  return BeginsWithCapital(trimmed) &&
         (trimmed.find(U"SHEET #") != std::u32string_view::npos || trimmed.substr(0, 5) == U"DATE ");
}

bool BlanksBefore(std::u32string_view line, std::size_t at) {
  // Fewer than three characters before `at` cannot hold the gap, and the subtraction below would
  // wrap around.
  if (at < kLabelGap) return false;
  for (std::size_t before = at - kLabelGap; before < at; ++before) {
    if (line[before] != U' ') return false;
  }
  return true;
}

struct Label {
  std::size_t column;
  std::size_t end;  // just past its "."
  int number;
};

// "12." where a problem's number stands: first on the line, or after a gap, and followed
// by a blank.
std::vector<Label> LabelsOf(std::u32string_view line) {
  std::vector<Label> labels;
  // On a blank line this is npos, so the loop does not start and no label is found.
  const std::size_t first = line.find_first_not_of(U' ');
  for (std::size_t at = first; at < line.size(); ++at) {
    // The gap keeps numbers inside an equation from being taken for labels.
    if (!IsDigit(line[at]) || !(at == first ? at <= kLatestFirstLabel : BlanksBefore(line, at))) continue;
    std::size_t end = at;
    // Counting stops once the number reaches 100000, well before an int overflows. 1234567 stops
    // after 123456, finds a digit where the "." should be, and is no label.
    int number = 0;
    while (end < line.size() && IsDigit(line[end]) && number < 100000) number = number * 10 + static_cast<int>(line[end++] - U'0');
    // The blank after the point tells "3. x" from a decimal such as "3.5".
    if (end < line.size() && line[end] == U'.' && (end + 1 == line.size() || line[end + 1] == U' ')) {
      labels.push_back({at, end + 1, number});
      at = end;
    }
  }
  return labels;
}

}  // namespace

// The runs read together: a problem's, or one line's.
struct SheetReader::Block {
  // The problem's number, or 0 for a line that belongs to no problem.
  int problem;
  std::vector<ReadRun> runs;
};

void SheetReader::BeginPart(const std::string& title) {
  in_part_ = true;
  static constexpr std::string_view kWorked = " - SOLUTIONS";
  // The length is checked first, because the start position would wrap around for a title shorter
  // than the ending.
  worked_ = title.size() >= kWorked.size() && title.compare(title.size() - kWorked.size(), kWorked.size(), kWorked) == 0;
  // A system states two equations on two lines, so its worked steps begin one line later.
  problem_lines_ = title.rfind("SYSTEMS OF EQUATIONS", 0) == 0 ? 2 : 1;
  // Text under the new title must not go on with problems of the part before.
  open_.clear();
}

void SheetReader::AddProblemText(std::vector<Block>& blocks, OpenProblem& problem, int row, int column,
                                 std::u32string_view text) {
  // Searching from the back finds the latest block if a number occurs twice. A problem carried
  // over from the page before has none yet and gets a new one.
  auto found = std::find_if(blocks.rbegin(), blocks.rend(), [&](const Block& b) { return b.problem == problem.number; });
  auto block = found == blocks.rend() ? blocks.insert(blocks.end(), Block{problem.number, {}}) : std::prev(found.base());
  const int line = problem.lines++;
  const int step = worked_ && line >= problem_lines_ ? line - problem_lines_ + 1 : 0;
  auto add = [&](int at, std::u32string_view words, Reading reading) {
    block->runs.push_back({row, at, std::u32string(words), reading, problem.number, step});
  };
  if (IsEquation(Utf8(text))) return add(column, text, Reading::kFormula);
  // A step's words, then its equation: "Add 10 to both sides: 7x = 17".
  const std::size_t colon = text.find(U": ");
  if (step != 0 && colon != std::u32string_view::npos) {
    // Callers pass trimmed text, so something does follow the ": ". In "Add 10 to both sides: 7x =
    // 17" the colon is at 20 and the equation at 22, which is added to the column.
    const std::size_t equation = text.find_first_not_of(U' ', colon + 1);
    if (IsEquation(Utf8(text.substr(equation)))) {
      add(column, text.substr(0, colon + 1), Reading::kText);
      return add(column + static_cast<int>(equation), text.substr(equation), Reading::kFormula);
    }
  }
  add(column, text, Reading::kText);
}

// Under a row of problems, each column's text up to `end` belongs to the problem above it.
void SheetReader::ReadUnderProblems(std::vector<Block>& blocks, std::u32string_view line, int row, std::size_t end) {
  for (std::size_t at = 0; at < open_.size(); ++at) {
    // The first problem also takes what stands left of its label. With labels at 0 and 39, text at
    // column 45 belongs to the second.
    const std::size_t start = at == 0 ? 0 : static_cast<std::size_t>(open_[at].column);
    const std::size_t stop =
        std::min(end, at + 1 < open_.size() ? static_cast<std::size_t>(open_[at + 1].column) : line.size());
    // The columns rise from left to right, so the problems after this one have nothing on the line
    // either.
    if (start >= stop) break;
    const std::size_t text_start = line.find_first_not_of(U' ', start);
    if (text_start >= stop) continue;
    AddProblemText(blocks, open_[at], row, static_cast<int>(text_start), Trimmed(line.substr(start, stop - start)));
  }
}

std::vector<ReadRun> SheetReader::Read(const PrintedPage& page) {
  const std::size_t rows = std::min(page.size(), static_cast<std::size_t>(kFormLines));
  bool begins_part = false;
  // Looked up before the lines are read, because heading lines can stand above the title and their
  // kind depends on it.
  for (std::size_t row = 0; row < rows && !begins_part; ++row) begins_part = IsPartTitle(Trimmed(page[row]));

  std::vector<Block> blocks;
  std::size_t part_start = 0;  // the block a title is read before: the first of its part on this page
  for (std::size_t index = 0; index < rows; ++index) {
    // Characters past column 80 are dropped, as in the page layout.
    const std::u32string_view line = std::u32string_view(page[index]).substr(0, kPrintedColumns);
    const std::u32string_view trimmed = Trimmed(line);
    if (trimmed.empty()) continue;
    const int row = static_cast<int>(index);
    const int first = static_cast<int>(line.find_first_not_of(U' '));
    auto line_block = [&](Reading reading) {
      blocks.push_back({0, {{row, first, std::u32string(trimmed), reading, 0, 0}}});
    };
    if (IsRule(trimmed)) {
      line_block(Reading::kDecoration);
    } else if (IsPartTitle(trimmed)) {
      BeginPart(Utf8(trimmed));
      // A date line printed above the title is already in `blocks`; putting the title before it
      // makes the title read first.
      blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(part_start),
                    {0, {{row, first, std::u32string(trimmed), Reading::kTitle, 0, 0}}});
      part_start = blocks.size();
    } else if (IsHeadingLine(trimmed)) {
      // On a page without a title of its own, inside a part, the line is a repeated heading;
      // otherwise it is an ordinary line.
      line_block(in_part_ && !begins_part ? Reading::kPageHeading : Reading::kLine);
    } else if (const std::vector<Label> labels = LabelsOf(line); !labels.empty()) {
      // Text before the first label goes on with the problems above, or is a line's own.
      const std::size_t before = line.find_first_not_of(U' ');
      if (before < labels.front().column) {
        if (!open_.empty()) {
          // Stops at the first label, and has to run before `open_` is cleared, since the text
          // belongs to the problems above.
          ReadUnderProblems(blocks, line, row, labels.front().column);
        } else {
          blocks.push_back({0, {{row, static_cast<int>(before), std::u32string(Trimmed(line.substr(0, labels.front().column))),
                                 Reading::kLine, 0, 0}}});
        }
      }
      open_.clear();
      for (std::size_t at = 0; at < labels.size(); ++at) {
        const Label& label = labels[at];
        open_.push_back({label.number, static_cast<int>(label.column), 0});
        const std::size_t end = at + 1 < labels.size() ? labels[at + 1].column : line.size();
        const std::u32string_view body = Trimmed(line.substr(label.end, end - label.end));
        // A new block even if the number was seen before; AddProblemText then finds this one, as
        // it searches from the back.
        auto block = blocks.insert(blocks.end(), Block{label.number, {}});
        block->runs.push_back({row, static_cast<int>(label.column),
                               std::u32string(line.substr(label.column, label.end - label.column)), Reading::kLabel,
                               label.number, 0});
        if (body.empty()) {
          // A label alone still uses up the problem's first line, which keeps the count of steps
          // right.
          ++open_.back().lines;
        } else {
          AddProblemText(blocks, open_.back(), row, static_cast<int>(line.find_first_not_of(U' ', label.end)), body);
        }
      }
    } else if (!open_.empty()) {
      ReadUnderProblems(blocks, line, row, line.size());
    } else {
      line_block(Reading::kLine);
    }
    // What comes before a title on its page is its part's, after the problems of the last.
    if (blocks.size() > part_start && blocks.back().problem != 0) part_start = blocks.size();
  }
  // Problems set in columns are read in their numbers' order.
  for (auto from = blocks.begin(); from != blocks.end();) {
    // Problems are sorted between lines of their own and do not move across them. Rows reading 1,
    // 3 and then 2, 4 come out as 1, 2, 3, 4.
    auto to = std::find_if(from, blocks.end(), [](const Block& block) { return block.problem == 0; });
    // A stable sort keeps blocks with the same number in printed order.
    std::stable_sort(from, to, [](const Block& a, const Block& b) { return a.problem < b.problem; });
    from = to == blocks.end() ? to : to + 1;
  }
  std::vector<ReadRun> runs;
  for (Block& block : blocks) {
    for (ReadRun& run : block.runs) runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace quorvane
