#pragma once

#include <functional>
#include <vector>

#include "pages/page_layout.h"
#include "pages/sheet_reading.h"

namespace quorvane {

// A run set on a large-print page: where its text starts, points from the paper's top
// left, and what it is.
struct SetRun {
  double x;
  double baseline;
  ReadRun run;
};

using SetPage = std::vector<SetRun>;  // empty for a page left blank on purpose

// The job's pages set again for readers with low vision, from what the sheet reader reads
// on them: text of 18 points in one column, each problem on a line of its own with its
// working space grown as the type has grown, the page's number and, on every page after
// a part's first, its title and sheet number at the top; each part begins on an odd page.
// Long lines break at blanks. Pages are handed on as they fill.
class LargePrintLayout {
 public:
  static constexpr double kFontSize = 18;
  static constexpr double kExponentSize = 14;  // a superscript is set as its digit at this size
  static constexpr double kMarginPoints = 36;  // half an inch
  static constexpr double kLineSpacing = 1.25;
  using PageSink = std::function<void(const SetPage&)>;

  LargePrintLayout(PaperSize paper, FaceMetrics face, PageSink sink);

  // A printed page's runs, in reading order.
  void Add(const std::vector<ReadRun>& runs);
  // Hands on the last page.
  void Finish();

 private:
  void BeginPart();
  void NewPage();
  void EndPage();
  void NewLine(int indent);
  // Sets `run` from the cursor on, broken at blanks over as many lines as it needs.
  void Set(ReadRun run);
  void Place(ReadRun run, int column);
  int WorkingRows(const std::vector<ReadRun>& runs) const;

  PaperSize paper_;
  double cell_;     // one character's advance
  double line_;     // from one baseline to the next
  double ascent_;
  int columns_;     // characters a line holds
  PageSink sink_;
  SetPage page_;
  bool page_open_ = false;
  int pages_ = 0;        // handed on
  double baseline_ = 0;  // of the current line
  int cursor_ = 0;       // the column the next run starts at
  int indent_ = 0;       // where the current line's broken runs go on
  bool line_empty_ = true;
  std::u32string title_, sheet_;  // of the part, for its later pages' headings
  int working_rows_ = 0;          // the part's blank rows under each problem, as printed
  int last_row_ = -1, last_problem_ = 0, last_step_ = 0;
};

}  // namespace quorvane
