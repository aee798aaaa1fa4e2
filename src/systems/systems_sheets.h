#pragma once

#include "output/paired_pages.h"
#include "output/print_stream.h"
#include "systems/systems_problems.h"

namespace quorvane {

// The worksheet, 12 systems a page, ending with one form feed.
void PrintSystemsWorksheet(PrintStream& printer, const Sheet& sheet, const Systems& systems);
// The answer key, 24 systems a page.
void PrintSystemsKey(PrintStream& printer, const Sheet& sheet, const Systems& systems);

}  // namespace quorvane
