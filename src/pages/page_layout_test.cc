/*
 * Checks the fit of the printed form to several paper sizes and the places of single lines. The
 * expected geometry is worked out from the face's metrics and the layout's font size, then
 * compared with what Place returns. Between them the tests cover the scale, the margins, blank
 * lines and pages, and papers that are refused.
 */
#include "pages/page_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvane {
namespace {

// Every cell of the form is filled, so the first and last lines and columns touch the edges of the
// text's box.
PrintedPage FullForm() {
  return PrintedPage(kFormLines, std::u32string(kPrintedColumns, U'W'));
}

TEST(PageLayout, AFullFormKeepsAQuarterInchToEveryEdgeAndIsCentred) {
  struct Case {
    const char* name;
    PaperSize paper;
    double font_size;
  };
  // A4 is too narrow for 10 pitch with its margins, Letter too short for 66 lines.
  const Case cases[] = {{"A4", kA4, 11.612}, {"Letter", kLetter, 11.426}, {"legal", {612, 1008}, 11.959},
                        {"A5", {419.528, 595.276}, 7.963}};
  // A4, legal and A5 are limited by their width, for example (595.276 - 36) / 48.164 = 11.612 for
  // A4; Letter is limited by its height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PageLayout layout(c.paper);
    EXPECT_NEAR(layout.font_size(), c.font_size, 0.001);
    const std::optional<PlacedPage> page = layout.Place(FullForm());
    ASSERT_TRUE(page.has_value());
    ASSERT_EQ(page->lines.size(), static_cast<std::size_t>(kFormLines));
    const double size = layout.font_size();
    const double left = page->lines.front().x;
    const double right = left + kPrintedColumns * kDejaVuSansMono.advance * size;
    const double top = page->lines.front().baseline - kDejaVuSansMono.ascent * size;
    const double bottom = page->lines.back().baseline + kDejaVuSansMono.descent * size;
    // In one direction the box fills the space between the margins exactly, so the bounds allow
    // for rounding.
    EXPECT_GE(left, PageLayout::kMarginPoints - 1e-9);
    EXPECT_LE(right, c.paper.width_points - PageLayout::kMarginPoints + 1e-9);
    EXPECT_GE(top, PageLayout::kMarginPoints - 1e-9);
    EXPECT_LE(bottom, c.paper.height_points - PageLayout::kMarginPoints + 1e-9);
    EXPECT_NEAR(left, c.paper.width_points - right, 1e-9);
    EXPECT_NEAR(top, c.paper.height_points - bottom, 1e-9);
    for (std::size_t row = 1; row < page->lines.size(); ++row) {
      EXPECT_NEAR(page->lines[row].baseline - page->lines[row - 1].baseline, size, 1e-9);
      // Exact equality holds because each x comes from the same expression with column 0.
      EXPECT_EQ(page->lines[row].x, left);
    }
  }
}

TEST(PageLayout, LinesArePlacedByColumnAndRowWithTheirBlanksLeftOff) {
  const PageLayout layout(kLetter);
  const double column = kDejaVuSansMono.advance * layout.font_size();
  const std::optional<PlacedPage> page = layout.Place({U"", U"   x = 5   ", U"  ", U"A  B"});
  ASSERT_TRUE(page.has_value());
  ASSERT_EQ(page->lines.size(), 2u);
  // A single character at row 0 and column 0 shows the layout's origin, from which the other
  // places are measured.
  const std::optional<PlacedPage> reference = layout.Place({U"A"});
  const double left = reference->lines[0].x;
  const double first_baseline = reference->lines[0].baseline;
  EXPECT_EQ(page->lines[0].text, U"x = 5");
  // Three leading blanks move the text three advances to the right, and the blank row 0 above
  // moves it down one line.
  EXPECT_NEAR(page->lines[0].x, left + 3 * column, 1e-9);
  EXPECT_NEAR(page->lines[0].baseline, first_baseline + layout.font_size(), 1e-9);
  EXPECT_EQ(page->lines[1].text, U"A  B");
  // The skipped row 2 still takes up space, so this second entry lies three line distances down.
  EXPECT_NEAR(page->lines[1].baseline, first_baseline + 3 * layout.font_size(), 1e-9);
}

TEST(PageLayout, APageThatPrintsNothingIsLeftOutAndTheScaleNeverChanges) {
  const PageLayout layout(kA4);
  const double size = layout.font_size();
  EXPECT_FALSE(layout.Place({}).has_value());
  EXPECT_FALSE(layout.Place({U""}).has_value());
  EXPECT_FALSE(layout.Place(PrintedPage(kFormLines, std::u32string(kPrintedColumns, U' '))).has_value());
  EXPECT_TRUE(layout.Place({U"", U"    .", U""}).has_value());
  EXPECT_TRUE(layout.Place(FullForm()).has_value());
  // The size is fixed by the constructor, so placing blank and full pages must leave it exactly
  // equal.
  EXPECT_EQ(layout.font_size(), size);
}

TEST(PageLayout, APaperTooSmallForALegiblePageIsRefused) {
  // 64 usable points over 66.164 ems give a size just under 1, below the smallest allowed of 4.
  EXPECT_THROW(PageLayout({100, 100}), std::invalid_argument);
  // The two margins take up all 36 points of width, which leaves a size of 0.
  EXPECT_THROW(PageLayout({36, 800}), std::invalid_argument);
  // The width gives 261.638 / 48.164, about 5.43 points, which is still above 4.
  EXPECT_NO_THROW(PageLayout({297.638, 419.528}));  // A6
}

}  // namespace
}  // namespace quorvane
