#pragma once

#include "output/paired_pages.h"
#include "output/print_stream.h"
#include "quadratic/quadratic_problems.h"

namespace quorvane {

// The worksheet, 12 problems a page, after the PC-8 symbol-set command.
void PrintQuadraticWorksheet(PrintStream& printer, const Sheet& sheet, const QuadraticProblems& problems);
// The answer key, 24 problems a page, two lines each.
void PrintQuadraticKey(PrintStream& printer, const Sheet& sheet, const QuadraticProblems& problems);

}  // namespace quorvane
