#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "output/print_stream.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

// What the printed pages of one worksheet need besides its problems.
struct Sheet {
  int count;
  std::int16_t level;
  std::int16_t kind;
  std::string sheet_number;
  std::string SheetTitle;
  std::string KeyTitle;
};

// Prints the lines of problems i and i + 1 side by side (i odd).
using PrintPair = std::function<void(int i)>;

// The worksheet's problems in pairs, the worksheet's problems per page, `gap` blank lines
// after each pair; a full page ends with a form feed and, while pairs follow, the next
// one's heading. The last page ends with a form feed too.
void PrintWorksheetPairs(PrintStream& printer, const Sheet& sheet, const WorksheetDescriptor& worksheet, int gap,
                         const PrintPair& pair);
// The key's answers in pairs, the worksheet's answers per page, two blank lines after
// each pair; a full page ends with a form feed and, while pairs follow, the key's title.
void PrintKeyPairs(PrintStream& printer, const Sheet& sheet, const WorksheetDescriptor& worksheet,
                   const PrintPair& pair);

}  // namespace quorvane
