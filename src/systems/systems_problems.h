#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/random.h"
#include "numbers/text_buffer.h"

namespace quorvane {

enum SystemsRootKind : std::int16_t { kIntegralSolutions = 1, kFractionalSolutions = 2, kDecimalSolutions = 3 };

// The magnitudes of the x and y coefficients of one worksheet, indexed 1 to 100.
struct SystemPools {
  std::array<float, 101> XCoefPool{};
  std::array<float, 101> YCoefPool{};
};

// One drawn system a1 x + b1 y = c1, a2 x + b2 y = c2 and its solution: x and y, or for
// fractional solutions the numerators of x and y and then their denominators, unreduced.
struct DrawnSystem {
  std::array<float, 3> first{};
  std::array<float, 3> second{};
  std::array<float, 4> solution{};
};

// FirstEquation(i), SecondEquation(i) and SystemSolution(i) of every system, indexed 0 to
// the count plus 2.
struct Systems {
  explicit Systems(int count) : FirstEquation(count + 3), SecondEquation(count + 3), SystemSolution(count + 3) {}
  std::vector<std::array<float, 3>> FirstEquation;
  std::vector<std::array<float, 3>> SecondEquation;
  std::vector<std::array<float, 4>> SystemSolution;
};

void FillSystemPools(RandomGenerator& random, std::int16_t range, SystemPools& pools);
void GenerateSystem(RandomGenerator& random, const SystemPools& pools, int i, std::int16_t kind, std::int16_t range,
                    std::int16_t places, Systems& systems);
DrawnSystem DrawSystemsPreview(RandomGenerator& random, std::int16_t kind, std::int16_t range, std::int16_t places);

// Equation `row` (1 or 2) of system i as printed: " 3x - y    = -7", " 4x + 5y =    12.30";
// appended to `out` or as a string.
void AppendEquationLineText(TextBuffer& out, const Systems& systems, int i, int row, std::int16_t kind);
std::string EquationLineText(const Systems& systems, int i, int row, std::int16_t kind);
// The printed answer of `variable` 1 (x) or 2 (y): "x =  5 ", "x = -3/2".
void AppendSystemAnswerText(TextBuffer& out, const Systems& systems, int i, int variable, std::int16_t kind);
std::string SystemAnswerText(const Systems& systems, int i, int variable, std::int16_t kind);
// The preview's two equations and its solution line, as the screen shows them.
std::array<std::string, 3> PreviewLines(const DrawnSystem& system, std::int16_t kind);

}  // namespace quorvane
