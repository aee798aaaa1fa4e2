/*
 * Carries out the screen and printer steps of a worksheet run on the console, keyboard, clock,
 * generator and printer held in one Context. A count read from the keyboard goes into
 * GenerateProblems, which reseeds the generator and has the job draw its problems;
 * PrintWorksheetAndKey then prints that job under the sheet number drawn with it. The draws depend
 * on their order: carried byte, reseed, sheet number, problems. Screen positions are fixed
 * numbers, so a text and the field beside it must move together, and colours selected in one step
 * stay selected for the next.
 */
#include "shell/worksheet_steps.h"

#include <cmath>
#include <vector>

#include "check/check_code.h"
#include "numbers/number_text.h"
#include "numbers/typed_number.h"
#include "output/sheet_framing.h"
#include "shell/toolkit.h"

namespace quorvane {
namespace {

// Gives 0 for a key that is no digit as well as for '0' itself, so a caller whose lowest choice is
// 1 refuses both with one range check.
int DigitValue(int key) { return key >= '0' && key <= '9' ? key - '0' : 0; }

// The texts around the count entry.
void ShowCountPrompt(Context& context, const WorksheetDescriptor& worksheet) {
  Console& console = context.console;
  ColorsYellowOnBlue(console);
  console.Locate(16, 2);
  console.Write(std::string(76, kLowerHalfBlock));
  ColorsWhiteOnBlue(console);
  console.Locate(7, 52);
  console.Write("How many problems?");
  console.Locate(9, 52);
  console.Write("(Multiples of 2 up to " + std::to_string(kMostProblems) + ")");
  console.Locate(10, 59);
  console.Write(PerPageText(worksheet));
  console.Locate(11, 60);
  console.Write("0 TO EXIT");
}

// The grey box "Generating exercise # " with its shadows, and the working panel.
void ShowProgressPanel(Context& context) {
  Console& console = context.console;
  // Each row is 40 grey cells, columns 10 to 49, then one black cell at column 50 where the cursor
  // was left: the right-hand shadow.
  for (int row : {13, 14}) {
    ColorsBlackOnGrey(console);
    console.Locate(row, 10);
    console.Write(std::string(40, ' '));
    console.SetColors(0, 0);
    console.WriteLine(" ");
  }
  ColorsBlackOnGrey(console);
  console.Locate(13, 12);
  console.Write("Generating exercise # ");
  // The 22-character label from column 12 ends at column 33, so this red field covers columns 34
  // to 37, and ShowProgress writes its number from column 35.
  ColorsYellowOnRed(console);
  console.WriteLine("    ");
  // Upper half blocks in black on blue darken only the top half of row 15; starting at column 11,
  // one to the right of the box, they form its lower shadow.
  console.SetColors(0, 1);
  console.Locate(15, 11);
  console.WriteLine(std::string(40, kUpperHalfBlock));
  ColorsWhiteOnBlue(console);
  ShowWorking(console);
}

// Sets the colours on every call, because ShowWorking leaves the blinking yellow selected before
// the first number is shown.
void ShowProgress(Context& context, int problem) {
  ColorsYellowOnRed(context.console);
  context.console.Locate(13, 35);
  context.console.WriteLine(MaskedText(static_cast<float>(problem), "##"));
}

}  // namespace

// The range grows with the level, so level 3 gives 30. SheetTitle is qualified because the member
// function of the same name would otherwise hide the one that builds the title.
DescribedJob::DescribedJob(const WorksheetDescriptor& worksheet, std::int16_t kind, std::int16_t level)
    : kind_(kind),
      level_(level),
      range_(static_cast<std::int16_t>(10 * level)),
      sheet_title_(quorvane::SheetTitle(worksheet, kind)),
      key_title_(KeyTitle(worksheet, kind)) {}

// Takes count_ as it stands, which is 0 until a derived job sets it, so the problems must be drawn
// before the pages are printed.
Sheet DescribedJob::SheetFor(const std::string& sheet_number) const {
  return {count_, level_, kind_, sheet_number, sheet_title_, key_title_};
}

// Draws the sheet number before the problems, as GenerateProblems does, but leaves the seeding to
// the caller. The callback is empty, and calling an empty std::function throws, so a job has to
// test it first.
void MakeWholeJob(WorksheetJob& job, RandomGenerator& random, int count, PrintStream& printer) {
  const std::string sheet_number = DrawSheetNumber(random);
  job.DrawProblems(random, count, {});
  job.PrintWorksheet(printer, sheet_number);
  job.PrintKey(printer, sheet_number);
  job.PrintClosing(printer);
}

std::int16_t ChooseRootKind(Context& context, const WorksheetDescriptor& worksheet) {
  ColorsWhiteOnBlue(context.console);
  context.console.Clear();
  const std::vector<std::string> items = RootKindItems(worksheet);
  const std::string caption = "Roots are:";
  ShowRootKindMenu(context, items, caption);
  // Starts at 0, outside the list, so that the loop reads at least one key, the one the menu left
  // waiting. Refused keys give no beep.
  int choice = 0;
  while (choice < 1 || choice > static_cast<int>(items.size())) choice = DigitValue(context.keyboard.ReadKey());

  ColorsWhiteOnBlack(context.console);
  // Item 1 stands on row 2, below the frame's top edge, hence choice + 1; the row is written again
  // whole, bars included, to change its colours.
  context.console.Locate(choice + 1, RootKindMenuColumn(caption));
  context.console.WriteLine(RootKindMenuRow(items[choice - 1]));
  context.keyboard.Pause(1);
  return static_cast<std::size_t>(choice) < items.size() ? static_cast<std::int16_t>(choice) : 0;
}

void ShowKindBanner(Context& context, const WorksheetDescriptor& worksheet, int kind) {
  Console& console = context.console;
  ColorsWhiteOnBlue(console);
  console.Locate(1, 1);
  for (int row = 1; row <= 7; ++row) console.WriteLine(std::string(kScreenColumns, ' '));
  ColorsYellowOnRed(console);
  console.Locate(1, 1);
  std::string line = KindBanner(worksheet, kind);
  // Pads a short banner so that the red reaches the screen's full width, and would cut a longer
  // one to it.
  line.resize(kScreenColumns, ' ');
  console.WriteLine(line);
  ColorsWhiteOnBlue(console);
}

std::int16_t ReadLevel(Context& context, const WorksheetDescriptor& worksheet) {
  context.console.Locate(3, 2);
  context.console.Write("Level of difficulty: (1 - " + std::to_string(worksheet.levels) + ") ");
  return ReadDigitField(context, 3, 35, worksheet.levels);
}

void DrawSample(Context& context, WorksheetJob& job) {
  context.random.ReseedFromClock(context.clock.Now());
  job.DrawSample(context.random);
}

void ShowRuleUnderLevel(Context& context) {
  ColorsYellowOnBlue(context.console);
  context.console.Locate(4, 2);
  context.console.Write(std::string(76, kLowerHalfBlock));
}

std::int16_t ReadDigitField(Context& context, int row, int column, int largest) {
  Console& console = context.console;
  // Kept so that the caller's colours can be put back after each key, whether it is accepted or
  // refused.
  const int foreground = console.foreground(), background = console.background();
  for (;;) {
    ColorsYellowOnRed(console);
    console.Locate(row, column - 1);
    console.WriteLine("   ");
    console.Locate(row, column);
    const int key = context.keyboard.ReadKey();
    // A control key such as Enter is echoed as a blank, since its code has no place on the screen.
    console.WriteLine(std::string(1, key >= ' ' ? static_cast<char>(key) : ' '));
    const int value = DigitValue(key);
    console.SetColors(foreground, background);
    if (value >= 1 && value <= largest) return static_cast<std::int16_t>(value);
    if (key != kNoCharacter) console.Bell();  // as at the main menu
  }
}

std::int16_t ReadProblemCount(Context& context) {
  Console& console = context.console;
  // The echo of a long entry runs past the field; what it covered comes back when the
  // count is refused.
  constexpr int kFieldEnd = 74;
  std::vector<Cell> beyond_field;
  // Saved once, before the first entry is echoed, so the cells hold what the caller drew. Whatever
  // belongs on row 7 must therefore be there before this function is called.
  for (int column = kFieldEnd + 1; column <= kScreenColumns; ++column) beyond_field.push_back(console.CellAt(7, column));
  for (;;) {
    ColorsYellowOnRed(console);
    console.Locate(7, 71);
    console.WriteLine("    ");
    console.Locate(7, 72);
    const float count = ReadTypedNumber(console, context.keyboard);
    if (count == 0) return 0;
    // A fractional count is taken as its nearest whole number, so that every printed
    // pair holds two drawn problems; one that comes to 0 would print an empty sheet.
    const float whole = std::nearbyint(count);
    // The limits are tested on the count as typed: 100.2 is refused although it rounds to 100,
    // while 99.5 is taken as 100. They also come before the conversion to int, which is undefined
    // for a float that int cannot hold. 0.3 rounds to 0 and is refused, unlike a typed 0, which
    // has already returned.
    if (count >= 0 && count <= kMostProblems && whole != 0 && static_cast<int>(whole) % 2 == 0) {
      return static_cast<std::int16_t>(whole);
    }
    // Puts the saved cells back one at a time, each in its own colours; column 75 is element 0.
    // The next pass selects yellow on red again.
    for (int column = kFieldEnd + 1; column <= kScreenColumns; ++column) {
      const Cell& covered = beyond_field[column - kFieldEnd - 1];
      console.SetColors(covered.foreground, covered.background);
      console.Locate(7, column);
      console.Write(std::string(1, static_cast<char>(covered.character)));
    }
  }
}

std::int16_t AskForCount(Context& context, const WorksheetDescriptor& worksheet) {
  ShowCountPrompt(context, worksheet);
  return ReadProblemCount(context);
}

DrawnProblems GenerateProblems(Context& context, WorksheetJob& job, int count) {
  ShowProgressPanel(context);
  DrawnProblems drawn;
  // Must be read before the reseed, which changes the generator's state. Earlier draws, such as
  // those of the sample, have their effect on it.
  drawn.carried = static_cast<std::uint8_t>(context.random.state() & 0xFF);
  drawn.reading = context.clock.Now();
  // Seeds with the stored reading and not a second look at the clock, which could differ and would
  // no longer match the check code.
  context.random.ReseedFromClock(drawn.reading);
  drawn.sheet_number = DrawSheetNumber(context.random);
  job.DrawProblems(context.random, count, [&context](int problem) { ShowProgress(context, problem); });
  return drawn;
}

std::string CheckCodeOf(WorksheetName worksheet, std::int16_t kind, std::int16_t level, std::int16_t places, int count,
                        const DrawnProblems& drawn) {
  // The sheet number is left out, because the reading and the carried byte are what draw it again.
  return MakeCheckCode({worksheet, kind, level, places, count, drawn.reading, drawn.carried, CheckPolicy::kHints});
}

bool AskForPrinter(Context& context, int bar_length) {
  Console& console = context.console;
  console.Bell();
  AskPrinterReady(console);
  ColorsYellowOnBlue(console);
  console.Locate(23, 13);
  console.WriteLine(std::string(bar_length, kUpperHalfBlock));
  ColorsWhiteOnBlue(console);
  for (;;) {
    const int key = context.keyboard.ReadKey();
    if (key == ' ') return true;
    if (key == kEscKey) return false;
  }
}

bool PrintWorksheetAndKey(Context& context, const WorksheetJob& job, const std::string& sheet_number,
                          const std::string& check_code, const PrintPacing& pacing) {
  // Asked before the printer is touched, so that Esc leaves no job begun.
  if (!AskForPrinter(context, pacing.printer_bar)) return false;

  PrintStream printer(context.printer);
  ShowStatusLine(context, 30, 5, kPrintingWorksheet);
  ColorsWhiteOnBlue(context.console);
  context.printer.NameCheckCode(check_code);
  context.printer.BeginJob(sheet_number);
  job.PrintWorksheet(printer, sheet_number);
  context.keyboard.Pause(pacing.worksheet_pause);

  ShowStatusLine(context, 31, 2, kPrintingAnswerKey, pacing.key_status_width, pacing.key_status_end);
  job.PrintKey(printer, sheet_number);
  // The flag moves one pause and never doubles it: the key's pause falls either before the closing
  // is sent or after EndJob.
  if (!pacing.key_pause_after_job) context.keyboard.Pause(pacing.key_pause);
  job.PrintClosing(printer);
  context.printer.EndJob();
  if (pacing.key_pause_after_job) context.keyboard.Pause(pacing.key_pause);

  ShowStatusLine(context, 14, 4, kReturningToMainMenu);
  return true;
}

void ShowStatusLine(Context& context, int foreground, int background, std::string_view text, int width,
                    StatusEnd end) {
  Console& console = context.console;
  // The cursor is still hidden and the colours still selected on return. The text is padded or cut
  // to the width, which must not be negative because it becomes an unsigned size.
  console.ShowCursor(false);
  console.SetColors(foreground, background, 1);
  console.Locate(23, 1);
  std::string line(text);
  line.resize(width, ' ');
  if (end == StatusEnd::kNextRow) {
    console.WriteLine(line);
  } else {
    console.Write(line);
  }
}

int PauseSeconds(int count, float factor) {
  // 0.35 as a float is slightly below 0.35, so 20 times it is about 6.9999999, which floors to 6;
  // a product rounded to float would be 7.
  return static_cast<int>(std::floor(static_cast<double>(count) * static_cast<double>(factor)));
}

int PauseSecondsPer(int count, float divisor) {
  return static_cast<int>(std::floor(static_cast<double>(count) / static_cast<double>(divisor)));
}

}  // namespace quorvane
