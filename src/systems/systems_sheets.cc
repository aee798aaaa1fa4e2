#include "systems/systems_sheets.h"

#include "output/sheet_framing.h"

namespace quorvane {
namespace {

constexpr int kSystemsPerPage = 12;
constexpr int kAnswersPerPage = 24;

}  // namespace

void PrintSystemsWorksheet(PrintStream& printer, const SystemsSheet& sheet) {
  PrintWorksheetHeading(printer, sheet.SheetTitle, sheet.sheet_number, sheet.level);
  PrintBlankLines(printer, 3);
  const auto equation = [&](int i, int row) {
    AppendEquationLineText(printer.line_buffer(), sheet.systems, i, row, sheet.kind);
  };
  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumberText(i)).Tab(9);
    equation(i, 1);
    printer.Tab(42).Text(ProblemNumberText(i + 1)).Tab(48);
    equation(i + 1, 1);
    printer.EndLine().Tab(9);
    equation(i, 2);
    printer.Tab(48);
    equation(i + 1, 2);
    printer.EndLine();
    PrintBlankLines(printer, 5);
    if ((i + 1) % kSystemsPerPage == 0) {
      printer.FormFeed();
      if (i < sheet.count - 2) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kSystemsPerPage != 0) printer.FormFeed();
}

void PrintSystemsKey(PrintStream& printer, const SystemsSheet& sheet) {
  PrintKeyHeading(printer, sheet.KeyTitle, sheet.sheet_number, sheet.count, sheet.level);
  const auto answer = [&](int i, int variable) {
    AppendSystemAnswerText(printer.line_buffer(), sheet.systems, i, variable, sheet.kind);
  };
  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumberText(i)).Tab(11);
    answer(i, 1);
    printer.Tab(42).Text(ProblemNumberText(i + 1)).Tab(48);
    answer(i + 1, 1);
    printer.EndLine().Tab(11);
    answer(i, 2);
    printer.Tab(48);
    answer(i + 1, 2);
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kAnswersPerPage == 0) {
      printer.FormFeed();
      if (i < sheet.count - 1) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

}  // namespace quorvane
