#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "output/worksheet_descriptor.h"
#include "platform/clock.h"
#include "shell/worksheet_steps.h"

namespace quorvane {

// The systems' kind whose roots have decimal places, 1 or 2.
inline constexpr std::int16_t kDecimalSystems = 3;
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
  std::uint8_t carried = 0;  // the generator's lowest byte, which the reseed at the problems keeps
  std::string sheet_number;
  std::string job;
  std::size_t worksheet_bytes = 0;

  std::string_view worksheet() const { return std::string_view(job).substr(0, worksheet_bytes); }
  // The answer-key pages and the closing sequence.
  std::string_view key() const { return std::string_view(job).substr(worksheet_bytes); }
};

// A hundredth of a second later; 23:59:59.99 is followed by 00:00:00.00.
TimeOfDay NextHundredth(TimeOfDay time);

// The job of the chosen worksheet.
std::unique_ptr<WorksheetJob> MakeWorksheetJob(const ClassSetChoices& choices);

// The job the program draws when its clock reads `reading` at the problems while its
// generator carries `carried` in its lowest byte: the sheet number and problems of
// `choices` (its versions and seed aside), printed.
ClassVersion MakeJobAt(const ClassSetChoices& choices, TimeOfDay reading, std::uint8_t carried);

// Makes the versions in order and hands each to `take` as it is made. Version 1 is the
// first job of the program, just started, whose clock reads the seed at the sample and
// at the problems; each next one is made at the next hundredth of a second whose sheet
// number no earlier version has. Throws std::runtime_error when a whole day of readings
// holds fewer different sheet numbers than versions.
void MakeClassSet(const ClassSetChoices& choices, const std::function<void(const ClassVersion&)>& take);

}  // namespace quorvane
