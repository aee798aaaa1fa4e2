#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/printed_pages.h"

namespace quorvane {

// A sheet of paper in PostScript points (1/72 inch), portrait.
struct PaperSize {
  double width_points;
  double height_points;
};
inline constexpr PaperSize kA4{595.276, 841.890};
inline constexpr PaperSize kLetter{612.0, 792.0};

// The face every page is set in, DejaVu Sans Mono, by what the layout needs of it: the
// advance of a character and the face's ascent and descent, in ems.
struct FaceMetrics {
  double advance;
  double ascent;
  double descent;
};
inline constexpr FaceMetrics kDejaVuSansMono{1233.0 / 2048, 1901.0 / 2048, 483.0 / 2048};

// One printed line where it goes on the paper. Coordinates are points from the paper's
// top-left corner, y growing downwards (a PDF's own y is the paper's height less it).
struct PlacedLine {
  double x;             // the left edge of the text's first character
  double baseline;      // the baseline's distance from the top edge
  std::u32string text;  // the characters from the first to the last printed one
};

struct PlacedPage {
  std::vector<PlacedLine> lines;
};

// Whether any character of the page is within the form's 66 lines and 80 columns: a page
// that prints nothing is left out of every PDF.
bool PrintsSomething(const PrintedPage& page);

// Where the printed lines of a job go on one size of paper: the whole form of 80 columns
// by 66 lines, centred on the paper with at least a quarter inch to every edge around
// the text's bounding box, at 10 pitch and 6 lines an inch (a 12-point face), or scaled
// down as a whole where the paper is too small for that. The scale depends on the paper
// alone, so it is the same on every page of a job, and each page is placed by itself as
// it is read. Every edition draws its pages from this one layout.
class PageLayout {
 public:
  static constexpr double kMarginPoints = 18;  // a quarter inch
  static constexpr double kFullFontSize = 12;  // 10 pitch at DejaVu Sans Mono's advance is 12.04 points

  // Throws std::invalid_argument for a paper too small to hold the form legibly.
  explicit PageLayout(PaperSize paper, FaceMetrics face = kDejaVuSansMono);

  PaperSize paper() const { return paper_; }
  // The face's size in points, which is also the distance between two lines.
  double font_size() const { return font_size_; }

  // The page's lines placed on the paper, or nothing when the page prints nothing (a
  // blank page is left out). Lines past the form's 66th are never placed.
  std::optional<PlacedPage> Place(const PrintedPage& page) const;
  // Text printed from `column` of `row` (both from 0) placed on the paper.
  PlacedLine PlaceRun(int row, int column, std::u32string text) const;

  // Where a column (from 0, fractions between) starts, and where a row's baseline is
  // (from 0; a fraction of a row is a fraction of the distance between baselines).
  double ColumnX(double column) const { return left_ + column * face_.advance * font_size_; }
  double RowBaseline(double row) const { return first_baseline_ + row * font_size_; }

 private:
  PaperSize paper_;
  FaceMetrics face_;
  double font_size_;
  double left_;            // the x of column 1
  double first_baseline_;  // the baseline of line 1
};

}  // namespace quorvane
