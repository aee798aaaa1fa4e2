#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "numbers/coefficients.h"
#include "platform/clock.h"
#include "shell/worksheet_steps.h"

namespace quorvane {

enum class WorksheetName { kLinear, kQuadratic, kSystems };

// What a set may be made of, for quorvane-class's options and the page's form alike: each
// worksheet with its root kinds by submenu digit and its highest level, and the numbers
// of problems and versions.
struct WorksheetRules {
  const char* name;
  WorksheetName worksheet;
  std::array<const char*, 4> kinds;  // by submenu digit from 1; nullptr past the last
  int highest_level;
  const char* kinds_text;
};
inline constexpr std::array<WorksheetRules, 3> kClassWorksheets = {{
    {"linear", WorksheetName::kLinear, {"whole", "integer", "fractional", "decimal"}, 5,
     "whole, integer, fractional or decimal"},
    {"quadratic", WorksheetName::kQuadratic, {"whole", "integer", "fractional", "complex"}, 5,
     "whole, integer, fractional or complex"},
    {"systems", WorksheetName::kSystems, {"integer", "fractional", "decimal", nullptr}, 3,
     "integer, fractional or decimal"},
}};
// The systems' kind whose roots have decimal places, 1 or 2.
inline constexpr std::int16_t kDecimalSystems = 3;
inline constexpr int kFewestProblems = 2, kMostProblems = 100;  // an even number
inline constexpr int kMostVersions = 999;

// One worksheet's choices as its menus take them, and how many versions of it to make
// from which clock reading.
struct ClassSetChoices {
  WorksheetName worksheet = WorksheetName::kLinear;
  std::int16_t kind = 1;    // the submenu's digit
  std::int16_t level = 1;
  std::int16_t places = 0;  // 1 or 2 for decimal systems, else 0
  int problems = 2;
  int versions = 1;
  TimeOfDay seed;
};

// One version of a set: the clock reading it was made at, its sheet number, and its print
// job as the interactive program prints it, the worksheet pages first.
struct ClassVersion {
  TimeOfDay reading;
  std::string sheet_number;
  std::string job;
  std::size_t worksheet_bytes = 0;

  std::string_view worksheet() const { return std::string_view(job).substr(0, worksheet_bytes); }
  // The answer-key pages and the closing sequence.
  std::string_view key() const { return std::string_view(job).substr(worksheet_bytes); }
};

// A hundredth of a second later; 23:59:59.99 is followed by 00:00:00.00.
TimeOfDay NextHundredth(TimeOfDay time);

// The job of the chosen worksheet; quadratic coefficients are built in `quad`.
std::unique_ptr<WorksheetJob> MakeWorksheetJob(const ClassSetChoices& choices, QuadraticCoefficients& quad);

// Makes the versions in order and hands each to `take` as it is made. Version 1 is the
// first job of the program, just started, whose clock reads the seed at the sample and
// at the problems; each next one is made at the next hundredth of a second whose sheet
// number no earlier version has. Throws std::runtime_error when a whole day of readings
// holds fewer different sheet numbers than versions.
void MakeClassSet(const ClassSetChoices& choices, const std::function<void(const ClassVersion&)>& take);

}  // namespace quorvane
