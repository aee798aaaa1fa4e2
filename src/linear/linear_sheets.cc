/*
 * Prints linear problems and their answers two to a line. The shared pair printers call back with
 * the left number i; each callback tabs to its columns, appends problems i and i + 1 to the line
 * buffer and ends the line.
 */
#include "linear/linear_sheets.h"

#include "output/sheet_framing.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

void PrintLinearWorksheet(PrintStream& printer, const Sheet& sheet, const LinearProblems& problems) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);
  PrintWorksheetPairs(printer, sheet, kLinearWorksheet, 5, [&](int i) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    AppendLinearProblemText(printer.Tab(9).line_buffer(), problems, i);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    AppendLinearProblemText(printer.Tab(48).line_buffer(), problems, i + 1);
    printer.EndLine();
  });
}

void PrintLinearKey(PrintStream& printer, const Sheet& sheet, const LinearProblems& problems) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);
  // Fractional answers start one column further left in the left half; the right half starts at 48
  // for every kind.
  const int answer_column = sheet.kind == kFractionalRoots ? 10 : 11;
  PrintKeyPairs(printer, sheet, kLinearWorksheet, [&](int i) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    AppendLinearAnswerText(printer.Tab(answer_column).line_buffer(), problems, i, sheet.kind);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    AppendLinearAnswerText(printer.Tab(48).line_buffer(), problems, i + 1, sheet.kind);
    printer.EndLine();
  });
}

}  // namespace quorvane
