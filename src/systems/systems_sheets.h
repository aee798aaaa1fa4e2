#pragma once

#include <cstdint>
#include <string>

#include "output/print_stream.h"
#include "systems/systems_problems.h"

namespace quorvane {

// What the printed pages of one systems worksheet need.
struct SystemsSheet {
  const Systems& systems;
  int count;
  std::int16_t level;
  std::int16_t kind;
  std::string sheet_number;
  std::string SheetTitle;
  std::string KeyTitle;
};

// The worksheet, 12 systems a page, ending with one form feed.
void PrintSystemsWorksheet(PrintStream& printer, const SystemsSheet& sheet);
// The answer key, 24 systems a page.
void PrintSystemsKey(PrintStream& printer, const SystemsSheet& sheet);

}  // namespace quorvane
