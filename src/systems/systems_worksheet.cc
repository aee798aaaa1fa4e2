/*
 * Runs one systems worksheet from the menu choice to the last page. SystemsWorksheet reads kind,
 * level and, for decimals, the places, and builds a SystemsJob from them. The job draws a sample
 * for the preview and then, once a count is given, the numbered systems that its print methods
 * read. Drawing must therefore come before printing, and the sample is separate from the systems
 * on paper.
 */
#include "systems/systems_worksheet.h"

#include <array>
#include <string>

#include "output/sheet_framing.h"
#include "shell/toolkit.h"
#include "systems/systems_sheets.h"

namespace quorvane {
namespace {

void ShowPreview(Context& context, std::int16_t kind, const DrawnSystem& preview) {
  Console& console = context.console;
  const std::array<std::string, 3> lines = PreviewLines(preview, kind);
  ClearWindow(console);
  ColorsBlackOnGrey(console);
  // The equations start at column 18, which the padding of the fractional preview lines relies on.
  console.Locate(7, 18);
  console.Write(lines[0]);
  console.Locate(9, 18);
  console.Write(lines[1]);
  console.Locate(11, 20);
  console.Write(lines[2]);
  // Only the fractional kind writes to row 12: 40 blanks from column 10 and then one more cell in
  // other colours.
  if (kind == kFractionalSolutions) {
    console.Locate(12, 10);
    console.Write(std::string(40, ' '));
    console.SetColors(0, 0);
    console.Write(" ");
    ColorsBlackOnGrey(console);
  }
  ColorsYellowOnBlue(console);
}

}  // namespace

SystemsJob::SystemsJob(std::int16_t kind, std::int16_t level, std::int16_t places)
    : DescribedJob(kSystemsWorksheet, kind, level), places_(places) {}

void SystemsJob::DrawSample(RandomGenerator& random) { sample_ = DrawSystemsPreview(random, kind_, range_, places_); }

void SystemsJob::DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) {
  count_ = count;
  // Replaces the storage, so a second call drops the earlier systems.
  systems_ = Systems(count);
  // The pools live for one call: all systems of a worksheet share them, and the next worksheet
  // gets new ones.
  SystemPools pools;
  FillSystemPools(random, range_, pools);
  for (int i = 1; i <= count; ++i) {
    GenerateSystem(random, pools, i, kind_, range_, places_, systems_);
    // The callback may be empty; otherwise it is told the index of each system once that system is
    // stored.
    if (drawn) drawn(i);
  }
}

void SystemsJob::PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const {
  PrintSystemsWorksheet(printer, SheetFor(sheet_number), systems_);
}

void SystemsJob::PrintKey(PrintStream& printer, const std::string& sheet_number) const {
  PrintSystemsKey(printer, SheetFor(sheet_number), systems_);
}

void SystemsJob::PrintClosing(PrintStream& printer) const { PrintClosingSequence(printer, kSelectPc8SymbolSet); }

void SystemsWorksheet(Context& context) {
  Console& console = context.console;
  const std::int16_t kind = ChooseRootKind(context, kSystemsWorksheet);
  // A kind of 0 leaves before a job exists, so nothing is drawn or printed.
  if (kind == 0) return;

  ShowKindBanner(context, kSystemsWorksheet, kind);
  const std::int16_t level = ReadLevel(context, kSystemsWorksheet);
  ShowRuleUnderLevel(context);

  // Stays 0 for the kinds without decimals, and goes into the job and the check code as such.
  std::int16_t places = 0;
  if (kind == kDecimalSolutions) {
    ColorsWhiteOnBlue(console);
    console.Locate(3, 46);
    console.Write("Decimal places: (1 - 2) ");
    places = ReadDigitField(context, 3, 73, 2);
    ColorsWhiteOnBlue(console);
  }

  SystemsJob job(kind, level, places);
  // The sample must be drawn before the preview reads it; until then it holds zeros.
  DrawSample(context, job);
  ShowPreview(context, kind, job.sample());

  const std::int16_t count = AskForCount(context, kSystemsWorksheet);
  if (count == 0) return;

  const DrawnProblems drawn = GenerateProblems(context, job, count);
  // Computed before printing because the code is handed to the printing step.
  const std::string check_code = CheckCodeOf(WorksheetName::kSystems, kind, level, places, count, drawn);
  if (!PrintWorksheetAndKey(context, job, drawn.sheet_number, check_code,
                            {.printer_bar = 52,
                             .worksheet_pause = PauseSeconds(count, 0.4f),
                             .key_pause = PauseSecondsPer(count, 2.4f),
                             .key_status_width = 78,
                             .key_status_end = StatusEnd::kAfterText,
                             .key_pause_after_job = true})) {
    return;
  }
  ColorsWhiteOnBlue(console);
}

}  // namespace quorvane
