/*
 * Checks where the check mark lands by laying it over pages that the class set really prints.
 * FirstPage draws a version and returns its first page with the row of the date line;
 * CheckCodeMark places text and square from that row, and Blank then looks for print beneath them.
 * A second test holds the address rules apart from any page.
 */
#include "check/check_mark.h"

#include <gtest/gtest.h>

#include <cmath>

#include "class/class_set.h"
#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {
namespace {

// The first page of a version's worksheet as a line printer prints it.
PrintedPage FirstPage(const ClassSetChoices& set, int& date_row) {
  // The reader calls back for each page and only the first is kept. The set should have one
  // version, because date_row is written again for each while the page stays the first one's.
  std::optional<PrintedPage> first;
  MakeClassSet(set, [&](const ClassVersion& version) {
    date_row = DateRow(version.worksheet());
    PrintedPageReader reader([&first](const PrintedPage& page) {
      if (!first) first = page;
    });
    reader.Read(version.worksheet());
    reader.Finish();
  });
  return *first;
}

// A row past the page's end, or a line that stops before the column, counts as blank. The column
// is rounded down so that a partly covered cell is checked too; it must not be negative, as it
// becomes an unsigned index.
bool Blank(const PrintedPage& page, int row, double from_column) {
  if (row >= static_cast<int>(page.size())) return true;
  const std::u32string& line = page[static_cast<std::size_t>(row)];
  for (std::size_t column = static_cast<std::size_t>(std::floor(from_column)); column < line.size(); ++column) {
    if (line[column] != U' ') return false;
  }
  return true;
}

TEST(CheckMark, TheCodeAndItsQrCodeSitOverNoTextOfAnyWorksheetsFirstPage) {
  ModuleSquare qr;
  qr.size = 33;
  qr.dark.assign(33 * 33, true);
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
      const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == kDecimalSystems;
      const ClassSetChoices set{worksheet.worksheet, static_cast<std::int16_t>(kind),
                                static_cast<std::int16_t>(worksheet.levels), static_cast<std::int16_t>(decimal_systems ? 2 : 0),
                                kMostProblems, 1, {9, 15, 0, 0}};
      int date = 0;
      const PrintedPage page = FirstPage(set, date);
      SCOPED_TRACE(std::string(worksheet.name) + " " + std::to_string(kind));
      const PageMark mark = CheckCodeMark("7KQ2-M9XD-3F", qr, date);
      EXPECT_EQ(mark.text, U"Check code: 7KQ2-M9XD-3F");
      // Inside the form's 80 columns, the text left of the QR code.
      EXPECT_GE(mark.column, 0);
      // The width was subtracted from 80 to place the square and is added back here, so the 0.001
      // only absorbs floating-point rounding.
      EXPECT_LE(mark.square_column + mark.square_rows / kDejaVuSansMono.advance, 80.001);
      EXPECT_LT(mark.column + static_cast<double>(mark.text.size()), mark.square_column);
      // The QR code below the date line's descenders and above the rule's ascenders.
      EXPECT_GT(mark.square_row, date + kDejaVuSansMono.descent);
      EXPECT_LT(mark.square_row + mark.square_rows, date + 5 - kDejaVuSansMono.ascent);
      EXPECT_EQ(page[static_cast<std::size_t>(date) + 5].substr(0, 4), U"====");
      EXPECT_EQ(mark.row, date + 2);
      // These are the four rows between the date line and the rule, checked from the text's first
      // column to the line's end, which takes in the QR code as well.
      for (int row = date + 1; row < date + 5; ++row) EXPECT_TRUE(Blank(page, row, mark.column)) << row;
    }
  }
}

TEST(CheckMark, UrlsForTheQrCode) {
  EXPECT_EQ(CheckUrlWithCode("https://a.example/q/", "7KQ2-M9XD-3F"), "https://a.example/q/#7KQ2-M9XD-3F");
  EXPECT_EQ(CheckUrlProblem("https://a.example/q/"), "");
  EXPECT_EQ(CheckUrlProblem("http://127.0.0.1:8080/index.html"), "");
  EXPECT_NE(CheckUrlProblem("javascript:alert(1)"), "");
  EXPECT_NE(CheckUrlProblem("https://a.example/q/#old"), "");
  EXPECT_NE(CheckUrlProblem("https://a.example/a b"), "");
  // 18 bytes of address and 60 more make 78, over the limit of 64.
  EXPECT_NE(CheckUrlProblem("https://a.example/" + std::string(60, 'q')), "");
}

}  // namespace
}  // namespace quorvane
