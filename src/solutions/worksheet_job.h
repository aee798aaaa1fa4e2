#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/worksheet_descriptor.h"

namespace quorvane {

// One problem of a printed job: its lines as the worksheet prints them (a system's two
// equations are two lines) and its answers as the key prints them, each without the
// blanks around it, in code page 437.
struct PrintedProblem {
  int number = 0;
  std::vector<std::string> lines;
  std::vector<std::string> answers;
};

// What a worksheet job holds for its solutions, read from the pages a line printer makes
// of its bytes.
struct PrintedWorksheetJob {
  const WorksheetDescriptor* worksheet = nullptr;
  int kind = 0;              // the root kind's submenu digit
  std::string title;         // "LINEAR EQUATIONS - WHOLE ROOTS"
  std::string sheet_number;  // the 4 characters after "SHEET # "
  std::optional<std::int16_t> key_level;  // where the key's sheet line gives the level
  std::string closing_command;            // the symbol-set command that ends the job
  std::vector<PrintedProblem> problems;   // numbered 1, 2, ... in order

  // "sheet 537", for messages.
  std::string SheetName() const;
};

// Throws SolutionsError for a job that is not a worksheet job or is cut short.
PrintedWorksheetJob ReadWorksheetJob(std::string_view job);

}  // namespace quorvane
