#include "linear/linear_worksheet.h"

#include <array>
#include <string>

#include "linear/linear_problems.h"
#include "linear/linear_sheets.h"
#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "shell/toolkit.h"
#include "shell/worksheet_steps.h"

namespace quorvane {
namespace {

constexpr std::int16_t kBackToMenu = 5;

constexpr std::array<RootKindTexts, 5> kKindTexts = {{
    {"", ""},
    {"      1. Whole Roots", " - WHOLE ROOTS"},
    {"      2. Integer Roots", " - INTEGER ROOTS"},
    {"      3. Fractional Roots", " - FRACTIONAL ROOTS"},
    {"      4. Decimal Roots", " - DECIMAL ROOTS"},
}};

}  // namespace

void LinearWorksheet(Context& context) {
  Console& console = context.console;
  ColorsWhiteOnBlue(console);
  console.Clear();
  context.RootKind = ChooseRootKind(context);
  const std::int16_t kind = context.RootKind;
  if (kind == kBackToMenu) return;

  ShowKindBanner(context, kKindTexts[kind].banner);
  const std::string caption = kKindTexts[kind].caption;

  console.Locate(3, 2);
  console.Write("Level of difficulty: (1 - 5) ");
  const std::int16_t level = ReadDigitField(context, 3, 35, 5);
  const auto range = static_cast<std::int16_t>(10 * level);
  ColorsYellowOnBlue(console);
  console.Locate(4, 2);
  console.Write(std::string(76, kLowerHalfBlock));

  context.random.ReseedFromClock(context.clock.Now());
  ShowLinearPreview(context, kind, range);

  ShowCountPrompt(context, "16 per page");
  const std::int16_t count = ReadProblemCount(context);
  if (count == 0) return;

  StartGenerating(context);
  LinearProblems problems(count);
  CoefficientPools pools;
  FillCoefficientPools(context.random, range, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateLinearProblem(context.random, pools, i, kind, problems);
    ShowProgress(context, i);
  }

  AskForPrinter(context, 53);
  if (!WaitForSpaceOrEsc(context)) return;

  const LinearSheet sheet{problems, count, level, kind, context.SheetNumber,
                          "LINEAR EQUATIONS" + caption, "ANSWER KEY" + caption};
  PrintStream printer(context.printer);
  StartPrintJob(context);
  PrintLinearWorksheet(printer, sheet);
  context.keyboard.Pause(PauseSeconds(count, 0.35f));

  ShowStatusLine(context, 31, 2, kPrintingAnswerKey);
  PrintLinearKey(printer, sheet);
  context.keyboard.Pause(PauseSeconds(count, 0.2f));
  PrintClosingSequence(printer, kSelectPc8SymbolSet);
  context.printer.EndJob();

  ShowStatusLine(context, 14, 4, kReturningToMainMenu);
}

}  // namespace quorvane
