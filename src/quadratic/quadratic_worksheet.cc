/*
 * Takes one quadratic worksheet from the choice of kind through level, sample, count and drawing
 * to the printed sheets. The choices go into a QuadraticJob, whose drawing methods fill its sample
 * and problems and whose const printing methods only read them, so drawing has to come first. A
 * kind or a count of 0 ends the run before anything is drawn for print.
 */
#include "quadratic/quadratic_worksheet.h"

#include <string>

#include "output/sheet_framing.h"
#include "quadratic/quadratic_sheets.h"
#include "shell/toolkit.h"

namespace quorvane {
namespace {

void ShowPreview(Context& context, std::int16_t kind, const QuadraticPreview& preview) {
  Console& console = context.console;
  // Fractional roots have their own layout: a rule of 50 upper half blocks on row 4, and both
  // texts from column 17.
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
  // ClearWindow leaves black on grey set, and the two texts below rely on it.
  console.Locate(7, 17);
  console.Write(preview.equation);
  // A complex answer such as "x = (-15 - 10i)  or (-15 + 10i)" has 31 characters; from column 20
  // it would end at 50, one past the window's last column, 49.
  console.Locate(10, kind == kComplexQuadraticRoots ? 15 : 20);
  console.Write(preview.answer);
}

}  // namespace

QuadraticJob::QuadraticJob(std::int16_t kind, std::int16_t level)
    : DescribedJob(kQuadraticWorksheet, kind, level) {}

void QuadraticJob::DrawSample(RandomGenerator& random) {
  sample_ = DrawQuadraticPreview(random, kind_, range_, quad_);
}

void QuadraticJob::DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) {
  count_ = count;
  // A new set replaces the earlier one, so nothing is left from a previous draw.
  problems_ = QuadraticProblems(count);
  RootPools pools;
  FillRootPools(random, kind_, range_, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateQuadraticProblem(random, pools, i, kind_, quad_, problems_);
    // The callback comes after problem i is stored. It may be empty, and calling an empty
    // std::function would throw.
    if (drawn) drawn(i);
  }
}

void QuadraticJob::PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const {
  PrintQuadraticWorksheet(printer, SheetFor(sheet_number), problems_);
}

void QuadraticJob::PrintKey(PrintStream& printer, const std::string& sheet_number) const {
  PrintQuadraticKey(printer, SheetFor(sheet_number), problems_);
}

void QuadraticJob::PrintClosing(PrintStream& printer) const { PrintClosingSequence(printer, kSelectRoman8SymbolSet); }

void QuadraticWorksheet(Context& context) {
  Console& console = context.console;
  const std::int16_t kind = ChooseRootKind(context, kQuadraticWorksheet);
  if (kind == 0) return;

  ShowKindBanner(context, kQuadraticWorksheet, kind);
  const std::int16_t level = ReadLevel(context, kQuadraticWorksheet);

  QuadraticJob job(kind, level);
  DrawSample(context, job);
  ShowPreview(context, kind, job.sample());

  const std::int16_t count = AskForCount(context, kQuadraticWorksheet);
  if (count == 0) return;

  const DrawnProblems drawn = GenerateProblems(context, job, count);
  const std::string check_code = CheckCodeOf(WorksheetName::kQuadratic, kind, level, 0, count, drawn);
  // The pauses grow with the count: 12 problems give 4.2 and 2.4 seconds, which become 4 and 2.
  if (!PrintWorksheetAndKey(context, job, drawn.sheet_number, check_code,
                            {.printer_bar = 52,
                             .worksheet_pause = PauseSeconds(count, 0.35f),
                             .key_pause = PauseSeconds(count, 0.2f)})) {
    return;
  }
  ColorsWhiteOnBlue(console);
}

}  // namespace quorvane
