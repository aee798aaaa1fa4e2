#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "class/class_set.h"

namespace quorvane {

// What a student's check view offers beside the verdicts.
enum class CheckPolicy { kAnswers, kHints, kWorking };

// Everything that rebuilds one job: its worksheet's choices, the clock reading its
// problems were drawn at with the byte the generator carried over that reading (its
// lowest, which a reseed keeps: left by the sample, and in the interactive program by
// the worksheets before), and what the check view shows.
struct CheckChoices {
  WorksheetName worksheet = WorksheetName::kLinear;
  std::int16_t kind = 1;
  std::int16_t level = 1;
  std::int16_t places = 0;
  int problems = 2;
  TimeOfDay reading;
  std::uint8_t carried = 0;
  CheckPolicy policy = CheckPolicy::kHints;

  friend bool operator==(const CheckChoices&, const CheckChoices&);
};

// The worksheet's choices of a job, with one version from its reading.
ClassSetChoices OneVersionSet(const CheckChoices& choices);
// The choices of `version` of `set`.
CheckChoices CheckChoicesOf(const ClassSetChoices& set, const ClassVersion& version, CheckPolicy policy);

// "7KQ2-M9XD-3FA": ten symbols of the choices and one that checks them, from 32 letters
// and digits without I, L, O and U.
std::string MakeCheckCode(const CheckChoices& choices);

// The choices of a typed code, read without regard to case, blanks and dashes, with O as
// 0 and I or L as 1; nothing for a code with a typo or one this program did not make.
std::optional<CheckChoices> ReadCheckCode(std::string_view typed);

// What the page says of a code that ReadCheckCode refuses.
inline constexpr char kCodeTypo[] = "This code has a typo";

// "answers", "hints", "working"; nothing for another name.
std::optional<CheckPolicy> CheckPolicyNamed(std::string_view name);
std::string_view CheckPolicyName(CheckPolicy policy);

}  // namespace quorvane
