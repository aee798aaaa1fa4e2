/*
 * Works out one scale and one origin for a paper size, then turns rows and columns of a printed
 * page into points on that paper. The constructor does all the fitting; placing a page afterwards
 * changes nothing in the layout. Both the test for a blank page and the placing cut the page to
 * the form through the same two helpers, so they agree on what prints.
 */
#include "pages/page_layout.h"

#include <algorithm>
#include <stdexcept>

namespace quorvane {
namespace {

// Below this a printed page is no longer readable.
constexpr double kSmallestFontSize = 4;

// Both ends are columns from 0 and both are included.
struct PrintedSpan {
  std::size_t first, last;
};

// The columns from a line's first printed character to its last, within the form.
std::optional<PrintedSpan> SpanOf(const std::u32string& line) {
  const std::size_t first = line.find_first_not_of(U' ');
  if (first == std::u32string::npos) return std::nullopt;
  // Text past column 80 is cut off. A line that starts there has `first` at 80 or more and `last`
  // at 79, so it has no span.
  const std::size_t last = std::min(line.find_last_not_of(U' '), static_cast<std::size_t>(kPrintedColumns - 1));
  if (first > last) return std::nullopt;
  return PrintedSpan{first, last};
}

std::size_t RowsOnTheForm(const PrintedPage& page) {
  return std::min(page.size(), static_cast<std::size_t>(kFormLines));
}

}  // namespace

bool PrintsSomething(const PrintedPage& page) {
  return std::any_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(RowsOnTheForm(page)),
                     [](const std::u32string& line) { return SpanOf(line).has_value(); });
}

PageLayout::PageLayout(PaperSize paper, FaceMetrics face) : paper_(paper), face_(face) {
  const double form_width_ems = kPrintedColumns * face.advance;
  // Baselines of 66 lines are 65 line distances apart; the ascent above the first and the descent
  // below the last complete the height.
  const double form_height_ems = (kFormLines - 1) + face.ascent + face.descent;
  // On Letter the height decides: (792 - 36) / 66.164 gives 11.426 points.
  font_size_ = std::min({kFullFontSize, (paper.width_points - 2 * kMarginPoints) / form_width_ems,
                         (paper.height_points - 2 * kMarginPoints) / form_height_ems});
  if (!(font_size_ >= kSmallestFontSize)) {
    throw std::invalid_argument("a paper of " + std::to_string(paper.width_points) + " by " +
                                std::to_string(paper.height_points) + " points is too small for a page");
  }
  left_ = (paper.width_points - form_width_ems * font_size_) / 2;
  // The baseline lies one ascent below the top of the centred box.
  first_baseline_ = (paper.height_points - form_height_ems * font_size_) / 2 + face.ascent * font_size_;
}

std::optional<PlacedPage> PageLayout::Place(const PrintedPage& page) const {
  PlacedPage placed;
  for (std::size_t row = 0; row < RowsOnTheForm(page); ++row) {
    const std::optional<PrintedSpan> span = SpanOf(page[row]);
    // A blank line gives no entry, but the row number still counts it, so the lines below keep
    // their places.
    if (!span) continue;
    placed.lines.push_back(PlaceRun(static_cast<int>(row), static_cast<int>(span->first),
                                    page[row].substr(span->first, span->last - span->first + 1)));
  }
  if (placed.lines.empty()) return std::nullopt;
  return placed;
}

// The same formulas stand in ColumnX and RowBaseline; a change to one must be made to the other.
PlacedLine PageLayout::PlaceRun(int row, int column, std::u32string text) const {
  return {left_ + static_cast<double>(column) * face_.advance * font_size_,
          first_baseline_ + static_cast<double>(row) * font_size_, std::move(text)};
}

}  // namespace quorvane
