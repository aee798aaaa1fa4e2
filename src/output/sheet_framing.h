#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/random.h"
#include "output/print_stream.h"

namespace quorvane {

inline constexpr char kDateLine[] =
    "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________";
// PCL commands that select the PC-8 symbol set (code page 437) and Roman-8.
inline constexpr char kSelectPc8SymbolSet[] = "\x1B(10U";
inline constexpr char kSelectRoman8SymbolSet[] = "\x1B(8U";

// The 4-character text a drawn sheet number is printed as: 7 is " 7  ", 1000 is " 100".
std::string SheetNumberText(std::int16_t drawn);
// Draws the sheet number of a worksheet run from RandomInt(1000).
std::string DrawSheetNumber(RandomGenerator& random);

void PrintBlankLines(PrintStream& printer, std::int16_t count);
// The heading of a continuation worksheet page.
void PrintSheetHeading(PrintStream& printer, const std::string& title, const std::string& date_line,
                       const std::string& sheet_number);
// The heading of a continuation answer-key page.
void PrintSheetTitle(PrintStream& printer, const std::string& title, const std::string& sheet_number);

// "7." or "100.": how problems 1 to 100 are numbered on the pages.
void AppendProblemNumber(TextBuffer& out, int problem);
// The first page's heading of a worksheet: the date line, the title, the sheet number and
// level, and a rule of "=".
void PrintWorksheetHeading(PrintStream& printer, const std::string& title, const std::string& sheet_number,
                           std::int16_t level);
// The first page's heading of an answer key, with the grading line: the correct answers
// needed for 90, 80, 70 and 60 per cent of `count`.
// `level`, where given, follows the sheet number as on the worksheet.
void PrintKeyHeading(PrintStream& printer, const std::string& key_title, const std::string& sheet_number, int count,
                     std::optional<std::int16_t> level = std::nullopt);
// The first page's heading of a job's worked solutions: the key's, without the grading line.
void PrintSolutionsHeading(PrintStream& printer, const std::string& title, const std::string& sheet_number,
                           std::optional<std::int16_t> level);
// What ends every job: a form feed and the symbol-set command the printer is left in;
// the stream is then flushed, so the whole job has reached the printer.
void PrintClosingSequence(PrintStream& printer, const char* symbol_set_command);

}  // namespace quorvane
