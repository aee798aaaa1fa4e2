#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Whether UTF-8 `text` is mathematics as the sheets print it: an equation or a system's
// answer ("x = -4, y = 1/7"), made of numbers, one-letter unknowns, operators and
// parentheses, with an "=" or "≈" in it.
bool IsEquation(std::string_view text);

// Mathematics as a screen reader should say it: "x² - 36x + 405 = 0" is "x squared minus
// 36 x plus 405 equals 0", "x = 18 ± 9i" is "x equals 18 plus or minus 9 i". Every
// edition that says mathematics in words says it with this.
std::string SpokenMath(std::string_view text);

}  // namespace quorvane
