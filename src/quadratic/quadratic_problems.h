#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "numbers/coefficients.h"
#include "numbers/random.h"
#include "numbers/text_buffer.h"

namespace quorvane {

enum QuadraticRootKind : std::int16_t {
  kWholeQuadraticRoots = 1,
  kIntegerQuadraticRoots = 2,
  kFractionalQuadraticRoots = 3,
  kComplexQuadraticRoots = 4,
};

// The pools of one worksheet, indexed 1 to 100; the denominator pools only for
// fractional roots.
struct RootPools {
  std::array<float, 101> RootPool1{};
  std::array<float, 101> RootPool2{};
  std::array<std::int16_t, 101> DenominatorPool1{};
  std::array<std::int16_t, 101> DenominatorPool2{};
};

// Problem i is QuadCoefA x² + QuadCoefB x + QuadCoefC = 0. RootParts(i, 1..4): the two
// roots; for fractional roots p1, q1, p2, q2 of p1/q1 and p2/q2; for complex roots the
// real and imaginary parts of a ± b i. Indexed 0 to the count plus 2.
struct QuadraticProblems {
  explicit QuadraticProblems(int count)
      : QuadCoefA(count + 3), QuadCoefB(count + 3), QuadCoefC(count + 3), Parts(count + 3) {}
  float& RootParts(int i, int part) { return Parts[i][part - 1]; }
  float RootParts(int i, int part) const { return Parts[i][part - 1]; }

  std::vector<float> QuadCoefA, QuadCoefB, QuadCoefC;
  std::vector<std::array<float, 4>> Parts;
};

// The largest denominator of fractional roots at a range: 2, 4 ... 10.
std::int16_t DenominatorRange(std::int16_t number_range);

void FillRootPools(RandomGenerator& random, std::int16_t kind, std::int16_t number_range, RootPools& pools);
void GenerateQuadraticProblem(RandomGenerator& random, const RootPools& pools, int i, std::int16_t kind,
                              QuadraticCoefficients& quad, QuadraticProblems& problems);

// "x² - 5x + 6 = 0", with the superscript two of code page 437; appended to `out` or as
// a string.
void AppendQuadraticProblemText(TextBuffer& out, float a, float b, float c);
std::string QuadraticProblemText(float a, float b, float c);

// The key texts of problem i: `line` 1 is the first root (the "+" form of a complex
// pair), line 2 the second; fractional roots differ by the column they stand in.
enum class KeyColumn { kLeft, kRight };
void AppendQuadraticKeyAnswerText(TextBuffer& out, const QuadraticProblems& problems, int i, int line,
                                  std::int16_t kind, KeyColumn column);
std::string QuadraticKeyAnswerText(const QuadraticProblems& problems, int i, int line, std::int16_t kind,
                                   KeyColumn column);

// The sample problem shown before the count is asked: drawn straight from RandomInt.
struct QuadraticPreview {
  std::string equation;
  std::string answer;
};
QuadraticPreview DrawQuadraticPreview(RandomGenerator& random, std::int16_t kind, std::int16_t number_range,
                                      QuadraticCoefficients& quad);
// The equation as the screen shows it (a blank before a positive A, "0x" kept).
std::string QuadraticPreviewText(float a, float b, float c, std::int16_t kind);

}  // namespace quorvane
