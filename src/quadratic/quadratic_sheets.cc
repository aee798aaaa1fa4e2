#include "quadratic/quadratic_sheets.h"

#include "output/sheet_framing.h"

namespace quorvane {
namespace {

constexpr int kProblemsPerPage = 12;
constexpr int kAnswersPerPage = 24;

void PrintProblemText(PrintStream& printer, const QuadraticProblems& problems, int i) {
  AppendQuadraticProblemText(printer.line_buffer(), problems.QuadCoefA[i], problems.QuadCoefB[i], problems.QuadCoefC[i]);
}

}  // namespace

void PrintQuadraticWorksheet(PrintStream& printer, const QuadraticSheet& sheet) {
  printer.Text(kSelectPc8SymbolSet).EndLine();
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 1);

  for (int i = 1; i <= sheet.count; i += 2) {
    printer.Tab(1).Text(ProblemNumberText(i)).Tab(7);
    PrintProblemText(printer, sheet.problems, i);
    printer.Tab(40).Text(ProblemNumberText(i + 1)).Tab(46);
    PrintProblemText(printer, sheet.problems, i + 1);
    printer.EndLine();
    PrintBlankLines(printer, 7);
    if ((i + 1) % kProblemsPerPage == 0) {
      printer.FormFeed();
      if (sheet.count - 2 > i) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kProblemsPerPage != 0) printer.FormFeed();
}

void PrintQuadraticKey(PrintStream& printer, const QuadraticSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count);
  const auto answer = [&](int i, int line, KeyColumn column) {
    AppendQuadraticKeyAnswerText(printer.line_buffer(), sheet.problems, i, line, sheet.kind, column);
  };
  for (int i = 1; i <= sheet.count; i += 2) {
    printer.Tab(1).Text(ProblemNumberText(i)).Tab(10);
    answer(i, 1, KeyColumn::kLeft);
    printer.Tab(40).Text(ProblemNumberText(i + 1)).Tab(48);
    answer(i + 1, 1, KeyColumn::kRight);
    printer.EndLine().Tab(10);
    answer(i, 2, KeyColumn::kLeft);
    printer.Tab(48);
    answer(i + 1, 2, KeyColumn::kRight);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kAnswersPerPage == 0) {
      printer.FormFeed();
      if (sheet.count - 1 > i) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
