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

void PrintQuadraticWorksheet(PrintStream& printer, const QuadraticSheet& sheet) {
  printer.Text(kSelectPc8SymbolSet).EndLine();
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 1);

  for (int i = 1; i <= sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(1).line_buffer(), i);
    PrintProblemText(printer, 7, sheet.problems, i);
    AppendProblemNumber(printer.Tab(40).line_buffer(), i + 1);
    PrintProblemText(printer, 46, sheet.problems, i + 1);
    printer.EndLine();
    PrintBlankLines(printer, 7);
    if ((i + 1) % kQuadraticWorksheet.problems_per_page == 0) {
      printer.FormFeed();
      if (sheet.count - 2 > i) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kQuadraticWorksheet.problems_per_page != 0) printer.FormFeed();
}

void PrintQuadraticKey(PrintStream& printer, const QuadraticSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);
  // Line `line` of problem i's answer, in the left column or the right.
  const auto answer = [&](KeyColumn column, int i, int line) {
    AppendQuadraticKeyAnswerText(printer.Tab(column == KeyColumn::kLeft ? 10 : 48).line_buffer(), sheet.problems, i,
                                 line, sheet.kind, column);
  };
  for (int i = 1; i <= sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(1).line_buffer(), i);
    answer(KeyColumn::kLeft, i, 1);
    AppendProblemNumber(printer.Tab(40).line_buffer(), i + 1);
    answer(KeyColumn::kRight, i + 1, 1);
    printer.EndLine();
    answer(KeyColumn::kLeft, i, 2);
    answer(KeyColumn::kRight, i + 1, 2);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kQuadraticWorksheet.answers_per_page == 0) {
      printer.FormFeed();
      if (sheet.count - 1 > i) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
