#pragma once

#include "linear/linear_problems.h"
#include "output/paired_pages.h"
#include "output/print_stream.h"

namespace quorvane {

// The worksheet, 16 problems a page, ending with one form feed.
void PrintLinearWorksheet(PrintStream& printer, const Sheet& sheet, const LinearProblems& problems);
// The answer key, 32 answers a page, with the grading line.
void PrintLinearKey(PrintStream& printer, const Sheet& sheet, const LinearProblems& problems);

}  // namespace quorvane
