#pragma once

#include <cstdint>
#include <string>

#include "linear/linear_problems.h"
#include "output/print_stream.h"

namespace quorvane {

// What the printed pages of one linear worksheet need.
struct LinearSheet {
  const LinearProblems& problems;
  int count;
  std::int16_t level;
  std::int16_t kind;
  std::string sheet_number;
  std::string SheetTitle;
  std::string KeyTitle;
};

// The worksheet, 16 problems a page, ending with one form feed.
void PrintLinearWorksheet(PrintStream& printer, const LinearSheet& sheet);
// The answer key, 32 answers a page, with the grading line.
void PrintLinearKey(PrintStream& printer, const LinearSheet& sheet);

}  // namespace quorvane
