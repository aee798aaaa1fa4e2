/*
 * Prints a sheet's problems or answers two at a time, breaking pages by count. The worksheet and
 * the key share one loop and differ in page size, gap, heading and how the last page ends.
 */
#include "output/paired_pages.h"

#include "output/sheet_framing.h"

namespace quorvane {
namespace {

void PrintPairs(PrintStream& printer, int count, int per_page, int gap, const PrintPair& pair,
                const std::function<void()>& next_heading) {
  for (int i = 1; i < count; i += 2) {
    pair(i);
    PrintBlankLines(printer, static_cast<std::int16_t>(gap));
    if ((i + 1) % per_page == 0) {
      printer.FormFeed();
      // With six problems, four a page, the heading follows problem 4; after the last pair it
      // would begin a page with nothing on it.
      if (i + 1 < count) next_heading();
    }
  }
}

}  // namespace

void PrintWorksheetPairs(PrintStream& printer, const Sheet& sheet, const WorksheetDescriptor& worksheet, int gap,
                         const PrintPair& pair) {
  PrintPairs(printer, sheet.count, worksheet.problems_per_page, gap, pair,
             [&] { PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number); });
  // A full last page has already had its form feed in the loop; a second would eject an empty
  // page.
  if (sheet.count % worksheet.problems_per_page != 0) printer.FormFeed();
}

void PrintKeyPairs(PrintStream& printer, const Sheet& sheet, const WorksheetDescriptor& worksheet,
                   const PrintPair& pair) {
  PrintPairs(printer, sheet.count, worksheet.answers_per_page, 2, pair,
             [&] { PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number); });
}

}  // namespace quorvane
