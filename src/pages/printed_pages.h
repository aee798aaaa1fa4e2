#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One printed page: its lines as Unicode text, column 1 first.
using PrintedPage = std::vector<std::u32string>;

// Reads a print job as a line printer does: carriage return goes back to column 1, line
// feed to the next line, form feed ejects the page (two in a row eject an empty one; what
// follows the last makes a page only if it prints something). ESC ( 1 0 U selects PC-8
// (code page 437) and ESC ( 8 U Roman-8, the printer's start-up set, for bytes 128 to
// 255; other escape sequences are skipped. Lines longer than 80 columns wrap.
std::vector<PrintedPage> ReadPrintedPages(std::string_view job);

}  // namespace quorvane
