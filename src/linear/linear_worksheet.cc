/*
 * Takes the user from the linear submenu to the printed pages. LinearWorksheet asks for kind and
 * level, shows a sample, asks for the count and then generates and prints; a kind or count of 0
 * ends it early. LinearJob carries the sample and the problems between these steps, so
 * DrawProblems has to run before either print method.
 */
#include "linear/linear_worksheet.h"

#include <string>

#include "linear/linear_sheets.h"
#include "output/sheet_framing.h"
#include "shell/toolkit.h"

namespace quorvane {
namespace {

void ShowPreview(Context& context, std::int16_t kind, const LinearPreview& preview) {
  Console& console = context.console;
  ClearWindow(console);
  if (kind == kWholeRoots || kind == kIntegerRoots) {
    console.Locate(8, 23);
    console.Write(preview.left_side + preview.right_side);
    console.Locate(10, 28);
    console.Write(preview.answer);
    console.Locate(11, 23);
    return;
  }
  // With a two-digit A the right side overwrites the left side's last blank.
  console.Locate(7, 18);
  console.Write(preview.left_side);
  // A left side such as " 3x + " fills columns 18 to 23 and ends just before this piece; "-29x + "
  // reaches column 24 and loses its final blank.
  console.Locate(7, 24);
  console.Write(preview.right_side);
  if (kind == kFractionalRoots) {
    console.Locate(10, 23);
  } else {
    console.Locate(9, 26);
  }
  console.Write(preview.answer);
}

}  // namespace

LinearJob::LinearJob(std::int16_t kind, std::int16_t level)
    : DescribedJob(kLinearWorksheet, kind, level) {}

void LinearJob::DrawSample(RandomGenerator& random) { sample_ = DrawLinearPreview(random, kind_, range_); }

void LinearJob::DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) {
  count_ = count;
  // A fresh table replaces the old one, so a second call keeps nothing of an earlier, longer draw.
  problems_ = LinearProblems(count);
  CoefficientPools pools;
  // The pools are filled once, before problem 1, and all problems of the job pick from them.
  FillCoefficientPools(random, range_, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateLinearProblem(random, pools, i, kind_, problems_);
    // The callback may be empty, and calling an empty std::function throws.
    if (drawn) drawn(i);
  }
}

void LinearJob::PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const {
  PrintLinearWorksheet(printer, SheetFor(sheet_number), problems_);
}

void LinearJob::PrintKey(PrintStream& printer, const std::string& sheet_number) const {
  PrintLinearKey(printer, SheetFor(sheet_number), problems_);
}

void LinearJob::PrintClosing(PrintStream& printer) const { PrintClosingSequence(printer, kSelectPc8SymbolSet); }

void LinearWorksheet(Context& context) {
  const std::int16_t kind = ChooseRootKind(context, kLinearWorksheet);
  if (kind == 0) return;

  ShowKindBanner(context, kLinearWorksheet, kind);
  const std::int16_t level = ReadLevel(context, kLinearWorksheet);
  ShowRuleUnderLevel(context);

  LinearJob job(kind, level);
  DrawSample(context, job);
  ShowPreview(context, kind, job.sample());

  const std::int16_t count = AskForCount(context, kLinearWorksheet);
  if (count == 0) return;

  const DrawnProblems drawn = GenerateProblems(context, job, count);
  const std::string check_code = CheckCodeOf(WorksheetName::kLinear, kind, level, 0, count, drawn);
  // The pauses grow with the count: ten problems give 3 seconds after the worksheet and 2 after
  // the key. Two problems give 0 for both, which waits for a key.
  PrintWorksheetAndKey(context, job, drawn.sheet_number, check_code,
                       {.printer_bar = 53,
                        .worksheet_pause = PauseSeconds(count, 0.35f),
                        .key_pause = PauseSeconds(count, 0.2f)});
}

}  // namespace quorvane
