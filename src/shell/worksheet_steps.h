#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "numbers/random.h"
#include "output/paired_pages.h"
#include "output/print_stream.h"
#include "output/worksheet_descriptor.h"
#include "shell/context.h"

namespace quorvane {

// What a worksheet run draws and prints, apart from its screens: each flow makes its job
// with one, and so does quorvane-class.
class WorksheetJob {
 public:
  virtual ~WorksheetJob() = default;
  // The sample problem shown before the count is asked; its draws move the generator.
  virtual void DrawSample(RandomGenerator& random) = 0;
  // The problems, once the sheet number is drawn; `drawn` hears of each by its number.
  virtual void DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) = 0;
  virtual void PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const = 0;
  virtual void PrintKey(PrintStream& printer, const std::string& sheet_number) const = 0;
  // The form feed and the symbol-set command that end the job.
  virtual void PrintClosing(PrintStream& printer) const = 0;
  virtual const std::string& SheetTitle() const = 0;
};

// What every worksheet's job keeps: the chosen kind and level, its titles from the
// worksheet's descriptor, and the number of problems drawn.
class DescribedJob : public WorksheetJob {
 public:
  const std::string& SheetTitle() const override { return sheet_title_; }

 protected:
  DescribedJob(const WorksheetDescriptor& worksheet, std::int16_t kind, std::int16_t level);
  // What the printed pages need, with this sheet number.
  Sheet SheetFor(const std::string& sheet_number) const;

  std::int16_t kind_, level_;
  std::int16_t range_;  // of the numbers drawn: 10 per level
  int count_ = 0;

 private:
  std::string sheet_title_, key_title_;
};

// A whole job without its screens, as the benchmarks time it: the sheet number drawn from
// `random`, then `count` problems, and the worksheet, key and closing printed.
void MakeWholeJob(WorksheetJob& job, RandomGenerator& random, int count, PrintStream& printer);

// The steps the three worksheet runs share, each drawn and read as the worksheets do.

// A cleared screen and the worksheet's root-kind submenu: reads a digit of one of its
// items, marks it in white on black for a second, and returns it; 0 for the last item,
// back to the main menu.
std::int16_t ChooseRootKind(Context& context, const WorksheetDescriptor& worksheet);

// Replaces the top seven rows by the banner of the chosen kind.
void ShowKindBanner(Context& context, const WorksheetDescriptor& worksheet, int kind);

// "Level of difficulty: (1 - 5) ", the worksheet's highest level, and its one-key field.
std::int16_t ReadLevel(Context& context, const WorksheetDescriptor& worksheet);
// Reseeds from the clock and draws the job's sample problem.
void DrawSample(Context& context, WorksheetJob& job);

// The rule of 76 lower half blocks under the level, in yellow on blue.
void ShowRuleUnderLevel(Context& context);

// A one-key entry of a digit from 1 to `largest`, echoed at (row, column) after three
// blanks in yellow on red from column - 1; other keys beep and are asked again.
std::int16_t ReadDigitField(Context& context, int row, int column, int largest);

// Reads the number of problems until it is 0 (go back) or accepted: not below 0, not
// above kMostProblems, and its nearest whole number (halves to even) even and not 0.
// Returns that whole number.
std::int16_t ReadProblemCount(Context& context);

// The count prompt, "How many problems?" with the worksheet's problems per page, and the
// count read.
std::int16_t AskForCount(Context& context, const WorksheetDescriptor& worksheet);

// The sheet number of the problems drawn, printed on every page of the worksheet and its
// key, and what draws them again: the clock's reading and the byte the generator carried
// over its reseed (see CheckChoices).
struct DrawnProblems {
  std::string sheet_number;
  TimeOfDay reading;
  std::uint8_t carried = 0;
};

// The progress panel, a reseed from the clock and the sheet number of this worksheet,
// then the job's problems, each shown by its number as it is drawn.
DrawnProblems GenerateProblems(Context& context, WorksheetJob& job, int count);

// The check code of a job drawn so, with the hints a student's check shows by default.
std::string CheckCodeOf(WorksheetName worksheet, std::int16_t kind, std::int16_t level, std::int16_t places, int count,
                        const DrawnProblems& drawn);

// Beeps, asks for the printer with `bar_length` upper half blocks under the prompt, and
// waits for the space bar (true) or Esc (false); other keys are dropped.
bool AskForPrinter(Context& context, int bar_length);

// The status line on row 23, padded with blanks to `width` characters; the cursor then
// goes to the next row, or stays behind the text.
enum class StatusEnd { kNextRow, kAfterText };
void ShowStatusLine(Context& context, int foreground, int background, std::string_view text, int width = 79,
                    StatusEnd end = StatusEnd::kNextRow);

// How a flow prints: the bar under the printer prompt, the pauses while the printer
// works, and how the key's status line is drawn.
struct PrintPacing {
  int printer_bar;      // upper half blocks
  int worksheet_pause;  // seconds, once the worksheet pages are sent
  int key_pause;        // seconds, once the key is sent
  int key_status_width = 79;
  StatusEnd key_status_end = StatusEnd::kNextRow;
  bool key_pause_after_job = false;  // the key's pause once the job has ended
};

// Asks for the printer; unless Esc aborts (false), prints the job, worksheet then key,
// with the status lines and pauses of `pacing`, and says it returns to the main menu.
// The printer is told the job's check code first.
bool PrintWorksheetAndKey(Context& context, const WorksheetJob& job, const std::string& sheet_number,
                          const std::string& check_code, const PrintPacing& pacing);
inline constexpr char kPrintingWorksheet[] = "     Printing out worksheet...";
inline constexpr char kPrintingAnswerKey[] = "     Printing out answer key...";
inline constexpr char kReturningToMainMenu[] =
    "                          RETURNING TO MAIN MENU...                            ";

// The seconds of a pause while the printer works: floor(count x factor), the product
// taken beyond single precision (20 x 0.35 gives 6).
int PauseSeconds(int count, float factor);
// floor(count / divisor), likewise (12 / 2.4 gives 4).
int PauseSecondsPer(int count, float divisor);

}  // namespace quorvane
