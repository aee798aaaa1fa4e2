#pragma once

#include <cstdint>
#include <string>

#include "linear/linear_problems.h"
#include "shell/context.h"
#include "shell/worksheet_steps.h"

namespace quorvane {

// What a linear worksheet of one root kind (1 whole to 4 decimal) and level draws and
// prints.
class LinearJob final : public DescribedJob {
 public:
  LinearJob(std::int16_t kind, std::int16_t level);

  void DrawSample(RandomGenerator& random) override;
  const LinearPreview& sample() const { return sample_; }
  void DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) override;
  void PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintKey(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintClosing(PrintStream& printer) const override;

 private:
  LinearPreview sample_;
  LinearProblems problems_{0};
};

// One linear-equations worksheet, from its submenu to the last printed page.
void LinearWorksheet(Context& context);

}  // namespace quorvane
