#include "linear/linear_sheets.h"

#include <cmath>

#include "numbers/number_text.h"
#include "output/sheet_framing.h"

namespace quorvane {
namespace {

constexpr int kProblemsPerPage = 16;
constexpr int kAnswersPerPage = 32;

std::string ProblemNumber(int i) { return NumberText(static_cast<float>(i)) + "."; }

std::int16_t CorrectAnswersFor(int count, float share) {
  return static_cast<std::int16_t>(std::nearbyint(static_cast<float>(count) * share));
}

}  // namespace

void PrintLinearWorksheet(PrintStream& printer, const LinearSheet& sheet) {
  printer.Text(std::string(39, ' ')).EndLine();
  printer.EndLine();
  printer.Text(kDateLine).EndLine();
  printer.EndLine();
  printer.EndLine();
  printer.Text(sheet.SheetTitle).EndLine();
  printer.Text("SHEET # ").Text(sheet.sheet_number).Text(" - LEVEL:").Text(IntegerText(sheet.level)).EndLine();
  printer.Text(std::string(80, '=')).EndLine();
  PrintBlankLines(printer, 3);

  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumber(i)).Tab(9).Text(LinearProblemText(sheet.problems, i));
    printer.Tab(42).Text(ProblemNumber(i + 1)).Tab(48).Text(LinearProblemText(sheet.problems, i + 1)).EndLine();
    PrintBlankLines(printer, 5);
    if ((i + 1) % kProblemsPerPage == 0) {
      printer.Text(kFormFeed).EndLine();
      if (i < sheet.count - 2) PrintSheetHeading(printer, sheet.SheetTitle, kDateLine, sheet.sheet_number);
    }
  }
  if (sheet.count % kProblemsPerPage != 0) printer.Text(kFormFeed).EndLine();
}

void PrintGradeLine(PrintStream& printer, int count) {
  printer.Tab(19).Text("A =").Number(CorrectAnswersFor(count, 0.9f));
  printer.Text("   B =").Number(CorrectAnswersFor(count, 0.8f));
  printer.Text("   C =").Number(CorrectAnswersFor(count, 0.7f));
  printer.Text("   D =").Number(CorrectAnswersFor(count, 0.6f)).EndLine();
}

void PrintLinearKey(PrintStream& printer, const LinearSheet& sheet) {
  PrintBlankLines(printer, 4);
  printer.Tab(40 - static_cast<int>(sheet.KeyTitle.size()) / 2).Text(sheet.KeyTitle).EndLine();
  printer.EndLine();
  printer.Text("SHEET # ").Text(sheet.sheet_number).EndLine();
  printer.EndLine();
  PrintGradeLine(printer, sheet.count);
  printer.Text(std::string(80, '=')).EndLine();
  printer.EndLine();

  const int answer_column = sheet.kind == kFractionalRoots ? 10 : 11;
  for (int i = 1; i < sheet.count; i += 2) {
    printer.Tab(2).Text(ProblemNumber(i)).Tab(answer_column).Text(LinearAnswerText(sheet.problems, i, sheet.kind));
    printer.Tab(42).Text(ProblemNumber(i + 1)).Tab(48).Text(LinearAnswerText(sheet.problems, i + 1, sheet.kind));
    printer.EndLine();
    PrintBlankLines(printer, 2);
    if ((i + 1) % kAnswersPerPage == 0) {
      printer.Text(kFormFeed).EndLine();
      if (i < sheet.count - 1) PrintSheetTitle(printer, sheet.KeyTitle, sheet.sheet_number);
    }
  }
}

void PrintLinearKeyClosing(PrintStream& printer) {
  printer.Text(kFormFeed).EndLine();
  printer.Text(kSelectPc8SymbolSet).EndLine();
}

}  // namespace quorvane
