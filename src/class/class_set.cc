/*
 * Makes the versions of a class set by replaying the program's own steps at successive clock
 * readings. For each reading the sample is drawn to get the byte the generator carries over, then
 * the generator is reseeded and gives the sheet number and, straight after it, the problems. The
 * order of these draws decides the result, so a draw added or moved changes the sheets.
 */
#include "class/class_set.h"

#include <stdexcept>
#include <unordered_set>

#include "linear/linear_worksheet.h"
#include "output/print_stream.h"
#include "output/sheet_framing.h"
#include "platform/printer.h"
#include "quadratic/quadratic_worksheet.h"
#include "systems/systems_worksheet.h"

namespace quorvane {
namespace {

constexpr int kHundredthsInADay = 24 * 60 * 60 * 100;

// The generator's lowest byte after the sample of the program, just started, whose clock
// reads `reading`.
std::uint8_t CarriedFromSample(WorksheetJob& job, TimeOfDay reading, RandomGenerator& random) {
  // A new generator for each reading, so that nothing carries over from the version before.
  random = RandomGenerator();
  random.ReseedFromClock(reading);
  job.DrawSample(random);
  return static_cast<std::uint8_t>(random.state() & 0xFF);
}

// The sheet number the program draws at the problems; `random` is left to draw them. The
// reseed keeps the lowest byte and replaces the rest.
std::string DrawSheetNumberAt(TimeOfDay reading, std::uint8_t carried, RandomGenerator& random) {
  random.set_state(carried);
  random.ReseedFromClock(reading);
  return DrawSheetNumber(random);
}

void PrintVersion(const WorksheetJob& job, ClassVersion& version) {
  // MakeClassSet uses one ClassVersion for the whole set, so the job before is still in it.
  version.job.clear();
  StringPrinter bytes(version.job);
  PrintStream printer(bytes);
  job.PrintWorksheet(printer, version.sheet_number);
  // Taken between the worksheet and the key, as this is where worksheet() and key() split the job.
  version.worksheet_bytes = version.job.size();
  job.PrintKey(printer, version.sheet_number);
  job.PrintClosing(printer);
}

}  // namespace

TimeOfDay NextHundredth(TimeOfDay time) {
  // Each unit that overflows goes to zero and carries into the next: 09:59:59.99 becomes
  // 10:00:00.00.
  if (++time.hundredths < 100) return time;
  time.hundredths = 0;
  if (++time.seconds < 60) return time;
  time.seconds = 0;
  if (++time.minutes < 60) return time;
  time.minutes = 0;
  if (++time.hours < 24) return time;
  time.hours = 0;
  return time;
}

std::unique_ptr<WorksheetJob> MakeWorksheetJob(const ClassSetChoices& choices) {
  switch (choices.worksheet) {
    case WorksheetName::kLinear:
      return std::make_unique<LinearJob>(choices.kind, choices.level);
    case WorksheetName::kQuadratic:
      return std::make_unique<QuadraticJob>(choices.kind, choices.level);
    case WorksheetName::kSystems:
      return std::make_unique<SystemsJob>(choices.kind, choices.level, choices.places);
  }
  throw std::logic_error("no such worksheet");
}

// Takes the same steps as MakeClassSet for one version, but is given `carried` instead of drawing
// the sample for it.
ClassVersion MakeJobAt(const ClassSetChoices& choices, TimeOfDay reading, std::uint8_t carried) {
  const std::unique_ptr<WorksheetJob> job = MakeWorksheetJob(choices);
  RandomGenerator random;
  ClassVersion version;
  version.reading = reading;
  version.carried = carried;
  version.sheet_number = DrawSheetNumberAt(reading, carried, random);
  job->DrawProblems(random, choices.problems, {});
  PrintVersion(*job, version);
  return version;
}

void MakeClassSet(const ClassSetChoices& choices, const std::function<void(const ClassVersion&)>& take) {
  const std::unique_ptr<WorksheetJob> job = MakeWorksheetJob(choices);
  std::unordered_set<std::string> sheet_numbers;
  RandomGenerator random;
  // Overwritten by the next version, so `take` must copy what it wants to keep.
  ClassVersion version;
  TimeOfDay reading = choices.seed;
  for (int made = 0, tried = 0; made < choices.versions; reading = NextHundredth(reading)) {
    // Counts repeated sheet numbers too: after 8,640,000 readings the clock is back at the seed
    // and could bring nothing new.
    if (tried++ == kHundredthsInADay) {
      throw std::runtime_error("a day of clock readings gives only " + std::to_string(made) +
                               " different sheet numbers");
    }
    const std::uint8_t carried = CarriedFromSample(*job, reading, random);
    version.sheet_number = DrawSheetNumberAt(reading, carried, random);
    // Checked before the problems are drawn, so a repeat is neither printed nor counted; the loop
    // still moves the reading on.
    if (!sheet_numbers.insert(version.sheet_number).second) continue;
    version.reading = reading;
    version.carried = carried;
    job->DrawProblems(random, choices.problems, {});
    PrintVersion(*job, version);
    take(version);
    ++made;
  }
}

}  // namespace quorvane
