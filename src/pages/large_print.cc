#include "pages/large_print.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace quorvane {
namespace {

// Where a problem's text goes on after its label, "100. ".
constexpr int kBodyIndent = 5;
// Fewer columns than this would break the words of every line.
constexpr int kFewestColumns = 30;

std::u32string PageNumber(int page) {
  const std::string text = "Page " + std::to_string(page);
  return std::u32string(text.begin(), text.end());
}

}  // namespace

LargePrintLayout::LargePrintLayout(PaperSize paper, FaceMetrics face, PageSink sink)
    : paper_(paper),
      cell_(face.advance * kFontSize),
      line_(kFontSize * kLineSpacing),
      ascent_(face.ascent * kFontSize),
      columns_(static_cast<int>((paper.width_points - 2 * kMarginPoints) / cell_)),
      sink_(std::move(sink)) {
  if (columns_ < kFewestColumns || paper.height_points < 2 * kMarginPoints + 12 * line_) {
    throw std::invalid_argument("the paper is too small for large print");
  }
}

// The blank rows printed under each problem: from the rows of its labels, where the page
// has two rows of them.
int LargePrintLayout::WorkingRows(const std::vector<ReadRun>& runs) const {
  std::map<int, int> last_row_of_label_row;  // each row of labels, and the last row its problems take
  std::map<int, int> label_row;              // of each problem
  for (const ReadRun& run : runs) {
    if (run.problem == 0) continue;
    if (run.reading == Reading::kLabel) label_row[run.problem] = run.row;
    const auto label = label_row.find(run.problem);
    if (label == label_row.end()) continue;
    int& last = last_row_of_label_row[label->second];
    last = std::max(last, run.row);
  }
  if (last_row_of_label_row.size() < 2) return working_rows_;
  const auto first = last_row_of_label_row.begin();
  return std::max(0, std::next(first)->first - first->second - 1);
}

void LargePrintLayout::Add(const std::vector<ReadRun>& runs) {
  working_rows_ = WorkingRows(runs);
  last_row_ = -1;
  for (const ReadRun& run : runs) {
    const bool same_line = run.row == last_row_ && run.problem == last_problem_ && run.step == last_step_;
    switch (run.reading) {
      case Reading::kDecoration:
      case Reading::kPageHeading:
        continue;  // this layout draws no rules and sets headings of its own
      case Reading::kTitle:
        BeginPart();
        NewLine(0);
        title_ = run.text;
        Set(run);
        break;
      case Reading::kLabel:
        if (last_problem_ != 0 && page_open_) {
          // The working space under the problem before, grown with the type.
          baseline_ += working_rows_ * line_;
        }
        NewLine(0);
        Set(run);
        cursor_ = indent_ = kBodyIndent;
        break;
      case Reading::kLine:
      case Reading::kFormula:
      case Reading::kText:
        if (run.problem == 0) {
          if (run.text.rfind(U"SHEET #", 0) == 0) sheet_ = run.text;
          NewLine(0);
        } else if (!same_line) {
          NewLine(kBodyIndent);
        } else if (cursor_ > indent_) {
          ++cursor_;
        }
        Set(run);
        break;
    }
    last_row_ = run.row;
    last_problem_ = run.problem;
    last_step_ = run.step;
  }
}

void LargePrintLayout::Finish() { EndPage(); }

void LargePrintLayout::BeginPart() {
  EndPage();
  // Every part begins on an odd page, so that each prints on sheets of its own.
  if (pages_ % 2 == 1) {
    sink_({});
    ++pages_;
  }
  title_.clear();
  sheet_.clear();
  last_problem_ = 0;
}

void LargePrintLayout::NewPage() {
  EndPage();
  page_open_ = true;
  baseline_ = kMarginPoints + ascent_;
  line_empty_ = true;
  const std::u32string number = PageNumber(pages_ + 1);
  cursor_ = columns_ - static_cast<int>(number.size());
  Place({0, 0, number, Reading::kPageHeading, 0, 0, false}, cursor_);
  // The part's title and sheet number on each of its pages after the first.
  for (const std::u32string* heading : {&title_, &sheet_}) {
    if (heading->empty()) continue;
    NewLine(0);
    Set({0, 0, *heading, Reading::kPageHeading, 0, 0, false});
  }
  baseline_ += line_;
  line_empty_ = true;
  cursor_ = indent_ = 0;
}

void LargePrintLayout::EndPage() {
  if (!page_open_) return;
  sink_(page_);
  ++pages_;
  page_.clear();
  page_open_ = false;
}

void LargePrintLayout::NewLine(int indent) {
  if (!page_open_) NewPage();
  if (!line_empty_) baseline_ += line_;
  if (baseline_ > paper_.height_points - kMarginPoints) {
    NewPage();
    if (!line_empty_) baseline_ += line_;
  }
  line_empty_ = true;
  cursor_ = indent_ = indent;
}

void LargePrintLayout::Set(ReadRun run) {
  for (;;) {
    const std::size_t room = static_cast<std::size_t>(std::max(0, columns_ - cursor_));
    if (run.text.size() <= room) {
      const int at = cursor_;
      cursor_ += static_cast<int>(run.text.size());
      return Place(std::move(run), at);
    }
    std::size_t end = run.text.rfind(U' ', room);
    if (end == std::u32string::npos || end == 0) {
      if (cursor_ > indent_) {
        NewLine(indent_);
        continue;
      }
      end = room;  // a word longer than the line
    }
    ReadRun piece = run;
    piece.text = run.text.substr(0, end);
    piece.text.erase(piece.text.find_last_not_of(U' ') + 1);
    Place(std::move(piece), cursor_);
    run.text.erase(0, run.text.find_first_not_of(U' ', end));
    run.continued = true;
    NewLine(indent_);
  }
}

void LargePrintLayout::Place(ReadRun run, int column) {
  page_.push_back({kMarginPoints + column * cell_, baseline_, std::move(run)});
  line_empty_ = false;
}

}  // namespace quorvane
