#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/context.h"

namespace quorvane {

// The steps the three worksheet runs share, each drawn and read as the worksheets do.

// The banner shown for a chosen root kind and the caption its printed titles carry.
struct RootKindTexts {
  const char* banner;
  const char* caption;
};

// The submenu of the current worksheet kind: reads a digit of one of its items, marks
// it in white on black for a second, and returns it (the last item means "back").
std::int16_t ChooseRootKind(Context& context);

// Replaces the top seven rows by the banner of the chosen kind.
void ShowKindBanner(Context& context, std::string_view banner);

// A one-key entry of a digit from 1 to `largest`, echoed at (row, column) after three
// blanks in yellow on red from column - 1; other keys beep and are asked again.
std::int16_t ReadDigitField(Context& context, int row, int column, int largest);

// The texts around the count entry; `per_page` is "16 per page" or "12 per page".
void ShowCountPrompt(Context& context, std::string_view per_page);

// Reads the number of problems until it is 0 (go back) or accepted: not below 0, not
// above 100, and its nearest whole number (halves to even) even and not 0. Returns that
// whole number.
std::int16_t ReadProblemCount(Context& context);

// The grey box "Generating exercise # " with its shadows, and the working panel.
void ShowProgressPanel(Context& context);
// Before the problems are drawn: the progress panel, a reseed from the clock and the
// sheet number of this worksheet.
void StartGenerating(Context& context);
void ShowProgress(Context& context, int problem);

// Beeps and asks for the printer; `bar_length` upper half blocks go under the prompt.
void AskForPrinter(Context& context, int bar_length);
// Waits for the space bar (true) or Esc (false); other keys are dropped.
bool WaitForSpaceOrEsc(Context& context);

// Says the worksheet is printing and opens its print job.
void StartPrintJob(Context& context);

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
