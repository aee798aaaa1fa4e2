/*
 * Lays out the worksheet and the key in rows of two problems, i on the left and i + 1 on the
 * right. The paging helpers call back once per pair; each callback moves to a column with Tab,
 * appends text to the printer's line buffer there and closes the row with EndLine.
 */
#include "quadratic/quadratic_sheets.h"

#include "output/sheet_framing.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {
namespace {

// Problem i's equation from `column`.
void PrintProblemText(PrintStream& printer, int column, const QuadraticProblems& problems, int i) {
  AppendQuadraticProblemText(printer.Tab(column).line_buffer(), problems.QuadCoefA[i], problems.QuadCoefB[i],
                             problems.QuadCoefC[i]);
}

}  // namespace

void PrintQuadraticWorksheet(PrintStream& printer, const Sheet& sheet, const QuadraticProblems& problems) {
  // Has to come before any equation, because the equations carry byte 0xFD, which is the
  // superscript two in PC-8.
  printer.Text(kSelectPc8SymbolSet).EndLine();
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 1);
  // The callback reads problem i + 1 without a test, so both numbers of a pair must exist in
  // problems.
  PrintWorksheetPairs(printer, sheet, kQuadraticWorksheet, 7, [&](int i) {
    AppendProblemNumber(printer.Tab(1).line_buffer(), i);
    PrintProblemText(printer, 7, problems, i);
    AppendProblemNumber(printer.Tab(40).line_buffer(), i + 1);
    PrintProblemText(printer, 46, problems, i + 1);
    printer.EndLine();
  });
}

void PrintQuadraticKey(PrintStream& printer, const Sheet& sheet, const QuadraticProblems& problems) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);
  // Line `line` of problem i's answer, in the left column or the right.
  const auto answer = [&](KeyColumn column, int i, int line) {
    // The column chooses the position and also the form of the text, so the two must agree.
    AppendQuadraticKeyAnswerText(printer.Tab(column == KeyColumn::kLeft ? 10 : 48).line_buffer(), problems, i, line,
                                 sheet.kind, column);
  };
  PrintKeyPairs(printer, sheet, kQuadraticWorksheet, [&](int i) {
    AppendProblemNumber(printer.Tab(1).line_buffer(), i);
    answer(KeyColumn::kLeft, i, 1);
    AppendProblemNumber(printer.Tab(40).line_buffer(), i + 1);
    answer(KeyColumn::kRight, i + 1, 1);
    printer.EndLine();
    // The second root goes on a row of its own under the first, without a problem number.
    answer(KeyColumn::kLeft, i, 2);
    answer(KeyColumn::kRight, i + 1, 2);
    printer.EndLine();
  });
}

}  // namespace quorvane
