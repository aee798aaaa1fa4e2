#include "systems/systems_sheets.h"

#include "output/sheet_framing.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

void PrintSystemsWorksheet(PrintStream& printer, const SystemsSheet& sheet) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);
  // Equation `row` of system i from `column`.
  const auto equation = [&](int column, int i, int row) {
    AppendEquationLineText(printer.Tab(column).line_buffer(), sheet.systems, i, row, sheet.kind);
  };
  for (int i = 1; i < sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    equation(9, i, 1);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    equation(48, i + 1, 1);
    printer.EndLine();
    equation(9, i, 2);
    equation(48, i + 1, 2);
    printer.EndLine();
    PrintBlankLines(printer, 5);
    if ((i + 1) % kSystemsWorksheet.problems_per_page == 0) {
      printer.FormFeed();
      if (i < sheet.count - 2) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kSystemsWorksheet.problems_per_page != 0) printer.FormFeed();
}

void PrintSystemsKey(PrintStream& printer, const SystemsSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count, sheet.level);
  // The answer for `variable` of system i from `column`.
  const auto answer = [&](int column, int i, int variable) {
    AppendSystemAnswerText(printer.Tab(column).line_buffer(), sheet.systems, i, variable, sheet.kind);
  };
  for (int i = 1; i < sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    answer(11, i, 1);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    answer(48, i + 1, 1);
    printer.EndLine();
    answer(11, i, 2);
    answer(48, i + 1, 2);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kSystemsWorksheet.answers_per_page == 0) {
      printer.FormFeed();
      if (i < sheet.count - 1) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
