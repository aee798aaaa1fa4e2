#include "check/check_mark.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "class/class_set.h"
#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {
namespace {

// The worksheet of a set's one version, as its job prints it.
std::string WorksheetOf(const ClassSetChoices& set) {
  std::string worksheet;
  MakeClassSet(set, [&](const ClassVersion& version) { worksheet = version.worksheet(); });
  return worksheet;
}

// A box on the paper in points from its top-left corner.
struct Box {
  double left, top, right, bottom;
  bool Meets(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  // Within `other`, to a rounding's width.
  bool Within(const Box& other) const {
    constexpr double kRounding = 1e-9;
    return left >= other.left - kRounding && right <= other.right + kRounding && top >= other.top - kRounding &&
           bottom <= other.bottom + kRounding;
  }
};

Box TextBox(const PageLayout& layout, double x, double baseline, std::size_t characters) {
  const double size = layout.font_size();
  const double width = static_cast<double>(characters) * kDejaVuSansMono.advance * size;
  return {x, baseline - kDejaVuSansMono.ascent * size, x + width, baseline + kDejaVuSansMono.descent * size};
}

ModuleSquare AllDark(int size) {
  ModuleSquare qr;
  qr.size = size;
  qr.dark.assign(static_cast<std::size_t>(size * size), true);
  return qr;
}

struct NamedSet {
  std::string name;
  ClassSetChoices set;
};

// Every worksheet's every kind, at the fewest and the most problems.
std::vector<NamedSet> EveryFirstPage() {
  std::vector<NamedSet> sets;
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
      for (const int problems : {2, static_cast<int>(kMostProblems)}) {
        const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == kDecimalSystems;
        const ClassSetChoices set{worksheet.worksheet, static_cast<std::int16_t>(kind),
                                  static_cast<std::int16_t>(worksheet.levels),
                                  static_cast<std::int16_t>(decimal_systems ? 2 : 0), problems, 1, {9, 15, 0, 0}};
        sets.push_back(
            {std::string(worksheet.name) + " kind " + std::to_string(kind) + ", " + std::to_string(problems) + " problems",
             set});
      }
    }
  }
  return sets;
}

TEST(CheckMark, TheCodeAndItsQrCodeWithItsQuietZoneSitOverNoTextInsideTheMarginsOfAnyWorksheetsFirstPage) {
  for (const auto& [name, set] : EveryFirstPage()) {
    const std::string worksheet = WorksheetOf(set);
    const PrintedPage page = ReadPrintedPages(worksheet).front();
    // The largest QR code a check URL makes, the smallest, and none.
    for (const int modules : {33, 21, 0}) {
      const PageMark mark = CheckCodeMark("7KQ2-M9XD-3F", AllDark(modules), worksheet);
      EXPECT_EQ(mark.text, U"Check code: 7KQ2-M9XD-3F");
      for (const PaperSize paper : {kA4, kLetter}) {
        SCOPED_TRACE(name + ", " + std::to_string(modules) + " modules, paper " + std::to_string(paper.width_points));
        const PageLayout layout(paper);
        const Box inside_margins{PageLayout::kMarginPoints, PageLayout::kMarginPoints,
                                 paper.width_points - PageLayout::kMarginPoints,
                                 paper.height_points - PageLayout::kMarginPoints};
        const PlacedPage placed = *layout.Place(page);
        std::vector<Box> printed;
        for (const PlacedLine& line : placed.lines) {
          printed.push_back(TextBox(layout, line.x, line.baseline, line.text.size()));
        }
        const Box text = TextBox(layout, layout.ColumnX(mark.column), layout.RowBaseline(mark.row), mark.text.size());
        EXPECT_TRUE(text.Within(inside_margins));
        for (const Box& line : printed) EXPECT_FALSE(text.Meets(line));
        if (modules == 0) continue;
        const double side = mark.square_rows * layout.font_size(), module = side / modules;
        EXPECT_GE(module, 1.4) << "points";
        const double left = layout.ColumnX(mark.square_column), top = layout.RowBaseline(mark.square_row);
        const double quiet = 4 * module;
        const Box quiet_zone{left - quiet, top - quiet, left + side + quiet, top + side + quiet};
        EXPECT_TRUE(quiet_zone.Within(inside_margins));
        EXPECT_FALSE(quiet_zone.Meets(text));
        for (const Box& line : printed) EXPECT_FALSE(quiet_zone.Meets(line));
        // The text beside the code, on its height.
        EXPECT_LT(left - text.right, quiet + 2 * layout.ColumnX(1) - 2 * layout.ColumnX(0));
        EXPECT_GT(text.top, top);
        EXPECT_LT(text.bottom, top + side);
      }
    }
  }
}

TEST(CheckMark, APageFullToItsFootLeavesNoRoomForTheCode) {
  std::string job = "DATE ___/___/___\r\n";
  for (int row = 1; row < kFormLines - 1; ++row) job += "\r\n";
  job += "last line\f";
  EXPECT_THROW(CheckCodeMark("7KQ2-M9XD-3F", ModuleSquare{}, job), std::logic_error);
  EXPECT_TRUE(StartsAWorksheet(job));
  EXPECT_FALSE(StartsAWorksheet("ANSWER KEY\r\n\fDATE ___\r\n\f"));
}

TEST(CheckMark, UrlsForTheQrCode) {
  EXPECT_EQ(CheckUrlWithCode("https://a.example/q/", "7KQ2-M9XD-3F"), "https://a.example/q/#7KQ2-M9XD-3F");
  EXPECT_EQ(CheckUrlProblem("https://a.example/q/"), "");
  EXPECT_EQ(CheckUrlProblem("http://127.0.0.1:8080/index.html"), "");
  EXPECT_NE(CheckUrlProblem("javascript:alert(1)"), "");
  EXPECT_NE(CheckUrlProblem("https://a.example/q/#old"), "");
  EXPECT_NE(CheckUrlProblem("https://a.example/a b"), "");
  EXPECT_NE(CheckUrlProblem("https://a.example/" + std::string(60, 'q')), "");
}

}  // namespace
}  // namespace quorvane
