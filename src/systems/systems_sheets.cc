/*
 * Prints the worksheet and the answer key in two columns, with system i on the left and i + 1 on
 * the right. The framing functions walk through the pairs and call back for each one, and the
 * lambdas here write the pair's two lines into the printer's line buffer.
 */
#include "systems/systems_sheets.h"

#include "output/sheet_framing.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

void PrintSystemsWorksheet(PrintStream& printer, const Sheet& sheet, const Systems& systems) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);
  // Equation `row` of system i from `column`.
  const auto equation = [&](int column, int i, int row) {
    AppendEquationLineText(printer.Tab(column).line_buffer(), systems, i, row, sheet.kind);
  };
  // A printed line holds the same row of both systems, so both first equations are written before
  // the line ends and the second ones follow.
  PrintWorksheetPairs(printer, sheet, kSystemsWorksheet, 5, [&](int i) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    equation(9, i, 1);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    equation(48, i + 1, 1);
    printer.EndLine();
    equation(9, i, 2);
    equation(48, i + 1, 2);
    printer.EndLine();
  });
}

void PrintSystemsKey(PrintStream& printer, const Sheet& sheet, const Systems& systems) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count, sheet.level);
  // The answer for `variable` of system i from `column`.
  const auto answer = [&](int column, int i, int variable) {
    AppendSystemAnswerText(printer.Tab(column).line_buffer(), systems, i, variable, sheet.kind);
  };
  // Same pairing as the worksheet, with x of both systems on one line and y on the next.
  PrintKeyPairs(printer, sheet, kSystemsWorksheet, [&](int i) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    answer(11, i, 1);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    answer(48, i + 1, 1);
    printer.EndLine();
    answer(11, i, 2);
    answer(48, i + 1, 2);
    printer.EndLine();
  });
}

}  // namespace quorvane
