#include "quadratic/quadratic_worksheet.h"

#include <array>
#include <string>

#include "output/sheet_framing.h"
#include "quadratic/quadratic_sheets.h"
#include "shell/toolkit.h"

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
  if (kind == kFractionalQuadraticRoots) {
    ColorsYellowOnBlue(console);
    console.Locate(4, 2);
    console.WriteLine(std::string(50, kUpperHalfBlock));
    ClearWindow(console);
    ColorsBlackOnGrey(console);
    console.Locate(7, 17);
    console.WriteLine(preview.equation);
    console.Locate(10, 17);
    console.WriteLine(preview.answer);
    return;
  }
  ShowRuleUnderLevel(context);
  ClearWindow(console);
  console.Locate(7, 17);
  console.Write(preview.equation);
  console.Locate(10, kind == kComplexQuadraticRoots ? 15 : 20);
  console.Write(preview.answer);
}

}  // namespace

QuadraticJob::QuadraticJob(std::int16_t kind, std::int16_t level, QuadraticCoefficients& quad)
    : kind_(kind),
      level_(level),
      number_range_(static_cast<std::int16_t>(10 * level)),
      quad_(quad),
      sheet_title_(std::string("QUADRATIC EQUATIONS") + kKindTexts[kind].caption),
      key_title_(std::string("ANSWER KEY") + kKindTexts[kind].caption) {}

void QuadraticJob::DrawSample(RandomGenerator& random) {
  sample_ = DrawQuadraticPreview(random, kind_, number_range_, quad_);
}

void QuadraticJob::DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) {
  count_ = count;
  problems_ = QuadraticProblems(count);
  RootPools pools;
  FillRootPools(random, kind_, number_range_, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateQuadraticProblem(random, pools, i, kind_, quad_, problems_);
    if (drawn) drawn(i);
  }
}

void QuadraticJob::PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const {
  PrintQuadraticWorksheet(printer, {problems_, count_, level_, kind_, sheet_number, sheet_title_, key_title_});
}

void QuadraticJob::PrintKey(PrintStream& printer, const std::string& sheet_number) const {
  PrintQuadraticKey(printer, {problems_, count_, level_, kind_, sheet_number, sheet_title_, key_title_});
}

void QuadraticJob::PrintClosing(PrintStream& printer) const { PrintClosingSequence(printer, kSelectRoman8SymbolSet); }

void QuadraticWorksheet(Context& context) {
  Console& console = context.console;
  const std::int16_t kind = ChooseRootKind(context);
  if (kind == kBackToMenu) return;

  ShowKindBanner(context, kKindTexts[kind].banner);
  context.Blanks40 = std::string(40, ' ');
  const std::int16_t level = ReadLevel(context, 5);

  QuadraticJob job(kind, level, context.quad);
  DrawSample(context, job);
  ShowPreview(context, kind, job.sample());

  const std::int16_t count = AskForCount(context, "12 per page");
  if (count == 0) return;

  GenerateProblems(context, job, count);
  if (!AskForPrinter(context, 52)) return;

  PrintStream printer(context.printer);
  PrintWorksheetPages(context, job, printer);
  context.keyboard.Pause(PauseSeconds(count, 0.35f));

  ShowStatusLine(context, 31, 2, kPrintingAnswerKey);
  job.PrintKey(printer, context.SheetNumber);
  context.keyboard.Pause(PauseSeconds(count, 0.2f));
  EndPrintJob(context, job, printer);

  ShowStatusLine(context, 14, 4, kReturningToMainMenu);
  ColorsWhiteOnBlue(console);
}

}  // namespace quorvane
