#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/random.h"
#include "numbers/text_buffer.h"

namespace quorvane {

enum LinearRootKind : std::int16_t { kWholeRoots = 1, kIntegerRoots = 2, kFractionalRoots = 3, kDecimalRoots = 4 };

// The coefficient pools of one worksheet, indexed 1 to 100.
struct CoefficientPools {
  std::array<float, 101> PoolA{};
  std::array<float, 101> PoolB{};
  std::array<float, 101> PoolC{};
};

// Problem i is A x + B = C; its root is RootValue, or RootValue / RootDenominator for
// fractional roots. Indexed 0 to the count plus 2; entry 0 and the spares stay 0.
struct LinearProblems {
  explicit LinearProblems(int count)
      : CoefA(count + 3), CoefB(count + 3), CoefC(count + 3), RootValue(count + 3), RootDenominator(count + 3) {}
  std::vector<float> CoefA, CoefB, CoefC, RootValue, RootDenominator;
};

void FillCoefficientPools(RandomGenerator& random, std::int16_t range, CoefficientPools& pools);
// Draws problem i of the root kind from the pools until it has a root of that kind.
void GenerateLinearProblem(RandomGenerator& random, const CoefficientPools& pools, int i, std::int16_t kind,
                           LinearProblems& problems);
// "3x - 5 = 7", appended to `out` or as a string.
void AppendLinearProblemText(TextBuffer& out, const LinearProblems& problems, int i);
std::string LinearProblemText(const LinearProblems& problems, int i);
// "x =  4 ", "x = -.3333333 ", "x =  3/4"
void AppendLinearAnswerText(TextBuffer& out, const LinearProblems& problems, int i, std::int16_t kind);
std::string LinearAnswerText(const LinearProblems& problems, int i, std::int16_t kind);
// The sample problem shown before the count is asked, drawn straight from RandomInt:
// the two sides of its equation and its root, as the grey window shows them.
struct LinearPreview {
  std::string left_side;   // " 3x + ", "-x - "
  std::string right_side;  // "5 =  7"
  std::string answer;      // "x = 4", "x = - 3/4", "x =    11.6667"
};
LinearPreview DrawLinearPreview(RandomGenerator& random, std::int16_t kind, std::int16_t range);

}  // namespace quorvane
