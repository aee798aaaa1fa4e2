#include "linear/linear_sheets.h"

#include "output/sheet_framing.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

void PrintLinearWorksheet(PrintStream& printer, const LinearSheet& sheet) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);

  for (int i = 1; i < sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    AppendLinearProblemText(printer.Tab(9).line_buffer(), sheet.problems, i);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    AppendLinearProblemText(printer.Tab(48).line_buffer(), sheet.problems, i + 1);
    printer.EndLine();
    PrintBlankLines(printer, 5);
    if ((i + 1) % kLinearWorksheet.problems_per_page == 0) {
      printer.FormFeed();
      if (i < sheet.count - 2) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kLinearWorksheet.problems_per_page != 0) printer.FormFeed();
}

void PrintLinearKey(PrintStream& printer, const LinearSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);

  const int answer_column = sheet.kind == kFractionalRoots ? 10 : 11;
  for (int i = 1; i < sheet.count; i += 2) {
    AppendProblemNumber(printer.Tab(2).line_buffer(), i);
    AppendLinearAnswerText(printer.Tab(answer_column).line_buffer(), sheet.problems, i, sheet.kind);
    AppendProblemNumber(printer.Tab(42).line_buffer(), i + 1);
    AppendLinearAnswerText(printer.Tab(48).line_buffer(), sheet.problems, i + 1, sheet.kind);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kLinearWorksheet.answers_per_page == 0) {
      printer.FormFeed();
      if (i < sheet.count - 1) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
