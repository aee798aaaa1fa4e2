#pragma once

#include <cstdint>
#include <string>

#include "output/print_stream.h"
#include "quadratic/quadratic_problems.h"

namespace quorvane {

// What the printed pages of one quadratic worksheet need.
struct QuadraticSheet {
  const QuadraticProblems& problems;
  int count;
  std::int16_t level;
  std::int16_t kind;
  std::string sheet_number;
  std::string SheetTitle;
  std::string KeyTitle;
};

// The worksheet, 12 problems a page, after the PC-8 symbol-set command.
void PrintQuadraticWorksheet(PrintStream& printer, const QuadraticSheet& sheet);
// The answer key, 24 problems a page, two lines each.
void PrintQuadraticKey(PrintStream& printer, const QuadraticSheet& sheet);

}  // namespace quorvane
