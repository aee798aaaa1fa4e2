#pragma once

#include <cstdint>
#include <string>

#include "numbers/coefficients.h"
#include "quadratic/quadratic_problems.h"
#include "shell/context.h"
#include "shell/worksheet_steps.h"

namespace quorvane {

// What a quadratic worksheet of one root kind (1 whole to 4 complex) and level draws and
// prints.
class QuadraticJob final : public DescribedJob {
 public:
  QuadraticJob(std::int16_t kind, std::int16_t level);

  void DrawSample(RandomGenerator& random) override;
  const QuadraticPreview& sample() const { return sample_; }
  void DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) override;
  void PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintKey(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintClosing(PrintStream& printer) const override;

 private:
  // Where the coefficient builders leave their results.
  QuadraticCoefficients quad_;
  QuadraticPreview sample_;
  QuadraticProblems problems_{0};
};

// One quadratic-equations worksheet, from its submenu to the last printed page.
void QuadraticWorksheet(Context& context);

}  // namespace quorvane
