#pragma once

#include <cstdint>
#include <string>

#include "numbers/random.h"
#include "output/print_stream.h"

namespace quorvane {

inline constexpr char kDateLine[] =
    "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________";
inline constexpr char kFormFeed[] = "\f";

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

}  // namespace quorvane
