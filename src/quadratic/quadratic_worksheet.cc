#include "quadratic/quadratic_worksheet.h"

#include <array>
#include <string>

#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "quadratic/quadratic_problems.h"
#include "quadratic/quadratic_sheets.h"
#include "shell/toolkit.h"
#include "shell/worksheet_steps.h"

namespace quorvane {
namespace {

constexpr std::int16_t kBackToMenu = 5;

constexpr std::array<RootKindTexts, 5> kKindTexts = {{
    {"", ""},
    {"      1. Whole roots", " - WHOLE ROOTS"},
    {"      2. Integer roots", " - INTEGER ROOTS"},
    {"      3. Fractional roots", " - FRACTIONAL ROOTS"},
    {"      4. Complex roots", " - COMPLEX ROOTS"},
}};

void ShowPreview(Context& context, std::int16_t kind, const QuadraticPreview& preview) {
  Console& console = context.console;
  ColorsYellowOnBlue(console);
  console.Locate(4, 2);
  if (kind == kFractionalQuadraticRoots) {
    console.WriteLine(std::string(50, kUpperHalfBlock));
    ClearWindow(console);
    ColorsBlackOnGrey(console);
    console.Locate(7, 17);
    console.WriteLine(preview.equation);
    console.Locate(10, 17);
    console.WriteLine(preview.answer);
    return;
  }
  console.Write(std::string(76, kLowerHalfBlock));
  ClearWindow(console);
  console.Locate(7, 17);
  console.Write(preview.equation);
  console.Locate(10, kind == kComplexQuadraticRoots ? 15 : 20);
  console.Write(preview.answer);
}

}  // namespace

void QuadraticWorksheet(Context& context) {
  Console& console = context.console;
  ColorsWhiteOnBlue(console);
  console.Clear();
  context.RootKind = ChooseRootKind(context);
  const std::int16_t kind = context.RootKind;
  if (kind == kBackToMenu) return;

  ShowKindBanner(context, kKindTexts[kind].banner);
  const std::string caption = kKindTexts[kind].caption;
  context.Blanks40 = std::string(40, ' ');

  console.Locate(3, 2);
  console.Write("Level of difficulty: (1 - 5) ");
  const std::int16_t level = ReadDigitField(context, 3, 35, 5);
  const auto number_range = static_cast<std::int16_t>(10 * level);
  context.random.ReseedFromClock(context.clock.Now());

  ShowPreview(context, kind, DrawQuadraticPreview(context.random, kind, number_range, context.quad));

  ShowCountPrompt(context, "12 per page");
  const std::int16_t count = ReadProblemCount(context);
  if (count == 0) return;

  StartGenerating(context);
  QuadraticProblems problems(count);
  RootPools pools;
  FillRootPools(context.random, kind, number_range, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateQuadraticProblem(context.random, pools, i, kind, context.quad, problems);
    ShowProgress(context, i);
  }

  AskForPrinter(context, 52);
  if (!WaitForSpaceOrEsc(context)) return;

  const QuadraticSheet sheet{problems, count, level, kind, context.SheetNumber,
                             "QUADRATIC EQUATIONS" + caption, "ANSWER KEY" + caption};
  PrintStream printer(context.printer);
  StartPrintJob(context);
  PrintQuadraticWorksheet(printer, sheet);
  context.keyboard.Pause(PauseSeconds(count, 0.35f));

  ShowStatusLine(context, 31, 2, kPrintingAnswerKey);
  PrintQuadraticKey(printer, sheet);
  context.keyboard.Pause(PauseSeconds(count, 0.2f));
  PrintClosingSequence(printer, kSelectRoman8SymbolSet);
  context.printer.EndJob();

  ShowStatusLine(context, 14, 4, kReturningToMainMenu);
  ColorsWhiteOnBlue(console);
}

}  // namespace quorvane
