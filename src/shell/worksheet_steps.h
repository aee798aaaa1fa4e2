#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "numbers/random.h"
#include "output/print_stream.h"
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

// The steps the three worksheet runs share, each drawn and read as the worksheets do.

// The banner shown for a chosen root kind and the caption its printed titles carry.
struct RootKindTexts {
  const char* banner;
  const char* caption;
};

// A cleared screen and the submenu of the current worksheet kind: reads a digit of one of
// its items, marks it in white on black for a second, and returns it as the `RootKind`
// (the last item means "back").
std::int16_t ChooseRootKind(Context& context);

// Replaces the top seven rows by the banner of the chosen kind.
void ShowKindBanner(Context& context, std::string_view banner);

// "Level of difficulty: (1 - `largest`) " and its one-key field.
std::int16_t ReadLevel(Context& context, int largest);
// Reseeds from the clock and draws the job's sample problem.
void DrawSample(Context& context, WorksheetJob& job);

// The rule of 76 lower half blocks under the level, in yellow on blue.
void ShowRuleUnderLevel(Context& context);

// A one-key entry of a digit from 1 to `largest`, echoed at (row, column) after three
// blanks in yellow on red from column - 1; other keys beep and are asked again.
std::int16_t ReadDigitField(Context& context, int row, int column, int largest);

// Reads the number of problems until it is 0 (go back) or accepted: not below 0, not
// above 100, and its nearest whole number (halves to even) even and not 0. Returns that
// whole number.
std::int16_t ReadProblemCount(Context& context);

// The count prompt, "How many problems?" with `per_page` ("16 per page" or "12 per
// page"), and the count read.
std::int16_t AskForCount(Context& context, std::string_view per_page);

// The progress panel, a reseed from the clock and the sheet number of this worksheet,
// then the job's problems, each shown by its number as it is drawn.
void GenerateProblems(Context& context, WorksheetJob& job, int count);

// Beeps, asks for the printer with `bar_length` upper half blocks under the prompt, and
// waits for the space bar (true) or Esc (false); other keys are dropped.
bool AskForPrinter(Context& context, int bar_length);

// Says the worksheet is printing, opens its print job and prints the worksheet pages.
void PrintWorksheetPages(Context& context, const WorksheetJob& job, PrintStream& printer);
// Sends the job's closing sequence and ends the print job.
void EndPrintJob(Context& context, const WorksheetJob& job, PrintStream& printer);

// The status line on row 23, padded with blanks to `width` characters; the cursor then
// goes to the next row, or stays behind the text.
enum class StatusEnd { kNextRow, kAfterText };
void ShowStatusLine(Context& context, int foreground, int background, std::string_view text, int width = 79,
                    StatusEnd end = StatusEnd::kNextRow);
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
