#pragma once

#include <array>
#include <optional>
#include <string>

#include "solutions/exact_number.h"

namespace quorvane {

// The answers a job's key prints for the working's values, as the worksheet of root kind
// `kind` (its submenu digit) prints them, each without the blanks around it: made by the
// worksheets' own answer texts, so that a key is held to the very text it was printed as.
// An equal value in another form (2/6 for 1/3, 8/2 for 4, 4.0, -.250) is an altered key.
// A decimal the key rounds is the single-precision value the worksheet computes, printed
// to seven digits: exactly the one text an unaltered key holds, though its last digit is
// at times one off the exact value's rounding (.7931035 for 23/29). Nothing where the
// value lies beyond what the worksheet can print.

std::optional<std::string> LinearKeyAnswer(int kind, ExactRational root);

// The two lines of a quadratic's key, in the half of the key's page it stands in (the
// left half writes a blank before a positive fraction): `first` then `second`, or for
// complex roots real + imaginary i then real - imaginary i.
enum class KeyHalf { kLeft, kRight };
std::optional<std::array<std::string, 2>> QuadraticKeyAnswers(int kind, KeyHalf half, ExactRational first,
                                                             ExactRational second);
std::optional<std::array<std::string, 2>> ComplexKeyAnswers(KeyHalf half, ExactComplex root);

// A system's x (variable 0) or y (variable 1).
std::optional<std::string> SystemsKeyAnswer(int kind, int variable, ExactRational value);

}  // namespace quorvane
