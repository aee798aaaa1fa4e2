#include "linear/linear_sheets.h"

#include "output/sheet_framing.h"

namespace quorvane {
namespace {

constexpr int kProblemsPerPage = 16;
constexpr int kAnswersPerPage = 32;

}  // namespace

void PrintLinearWorksheet(PrintStream& printer, const LinearSheet& sheet) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);

  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumberText(i)).Tab(9);
    AppendLinearProblemText(printer.line_buffer(), sheet.problems, i);
    printer.Tab(42).Text(ProblemNumberText(i + 1)).Tab(48);
    AppendLinearProblemText(printer.line_buffer(), sheet.problems, i + 1);
    printer.EndLine();
    PrintBlankLines(printer, 5);
    if ((i + 1) % kProblemsPerPage == 0) {
      printer.FormFeed();
      if (i < sheet.count - 2) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kProblemsPerPage != 0) printer.FormFeed();
}

void PrintLinearKey(PrintStream& printer, const LinearSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);

  const int answer_column = sheet.kind == kFractionalRoots ? 10 : 11;
  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumberText(i)).Tab(answer_column);
    AppendLinearAnswerText(printer.line_buffer(), sheet.problems, i, sheet.kind);
    printer.Tab(42).Text(ProblemNumberText(i + 1)).Tab(48);
    AppendLinearAnswerText(printer.line_buffer(), sheet.problems, i + 1, sheet.kind);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kAnswersPerPage == 0) {
      printer.FormFeed();
      if (i < sheet.count - 1) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
