#include "systems/systems_worksheet.h"

#include <array>
#include <string>

#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "shell/toolkit.h"
#include "shell/worksheet_steps.h"
#include "systems/systems_problems.h"
#include "systems/systems_sheets.h"

namespace quorvane {
namespace {

constexpr std::int16_t kBackToMenu = 4;

constexpr std::array<RootKindTexts, 4> kKindTexts = {{
    {"", ""},
    {"      1. Integer Roots", " - INTEGER ROOTS"},
    {"      2. Fractional Roots", " - FRACTIONAL ROOTS"},
    {"      3. Decimal Roots", " - DECIMAL ROOTS"},
}};

void ShowPreview(Context& context, std::int16_t kind, const DrawnSystem& preview) {
  Console& console = context.console;
  const std::array<std::string, 3> lines = PreviewLines(preview, kind);
  ClearWindow(console);
  ColorsBlackOnGrey(console);
  console.Locate(7, 18);
  console.Write(lines[0]);
  console.Locate(9, 18);
  console.Write(lines[1]);
  console.Locate(11, 20);
  console.Write(lines[2]);
  if (kind == kFractionalSolutions) {
    console.Locate(12, 10);
    console.Write(context.Blanks40);
    console.SetColors(0, 0);
    console.Write(" ");
    ColorsBlackOnGrey(console);
  }
  ColorsYellowOnBlue(console);
}

}  // namespace

void SystemsWorksheet(Context& context) {
  Console& console = context.console;
  ColorsWhiteOnBlue(console);
  console.Clear();
  context.RootKind = ChooseRootKind(context);
  const std::int16_t kind = context.RootKind;
  if (kind == kBackToMenu) return;

  ShowKindBanner(context, kKindTexts[kind].banner);
  const std::string caption = kKindTexts[kind].caption;

  console.Locate(3, 2);
  console.Write("Level of difficulty: (1 - 3) ");
  const std::int16_t level = ReadDigitField(context, 3, 35, 3);
  const auto range = static_cast<std::int16_t>(10 * level);
  ColorsYellowOnBlue(console);
  console.Locate(4, 2);
  console.Write(std::string(76, kLowerHalfBlock));

  std::int16_t places = 0;
  if (kind == kDecimalSolutions) {
    ColorsWhiteOnBlue(console);
    console.Locate(3, 46);
    console.Write("Decimal places: (1 - 2) ");
    places = ReadDigitField(context, 3, 73, 2);
    ColorsWhiteOnBlue(console);
  }

  context.random.ReseedFromClock(context.clock.Now());
  ShowPreview(context, kind, DrawSystemsPreview(context.random, kind, range, places));

  ShowCountPrompt(context, "12 per page");
  const std::int16_t count = ReadProblemCount(context);
  if (count == 0) return;

  StartGenerating(context);
  Systems systems(count);
  SystemPools pools;
  FillSystemPools(context.random, range, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateSystem(context.random, pools, i, kind, range, places, systems);
    ShowProgress(context, i);
  }

  AskForPrinter(context, 52);
  if (!WaitForSpaceOrEsc(context)) return;

  const SystemsSheet sheet{systems, count, level, kind, context.SheetNumber,
                           "SYSTEMS OF EQUATIONS" + caption, "ANSWER KEY" + caption};
  PrintStream printer(context.printer);
  StartPrintJob(context);
  PrintSystemsWorksheet(printer, sheet);
  context.keyboard.Pause(PauseSeconds(count, 0.4f));

  ShowStatusLine(context, 31, 2, kPrintingAnswerKey, 78, StatusEnd::kAfterText);
  PrintSystemsKey(printer, sheet);
  PrintClosingSequence(printer, kSelectPc8SymbolSet);
  context.printer.EndJob();
  context.keyboard.Pause(PauseSecondsPer(count, 2.4f));

  ShowStatusLine(context, 14, 4, kReturningToMainMenu);
  ColorsWhiteOnBlue(console);
}

}  // namespace quorvane
