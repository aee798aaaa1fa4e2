#pragma once

#include <cstdint>
#include <string>

#include "shell/context.h"
#include "shell/worksheet_steps.h"
#include "systems/systems_problems.h"

namespace quorvane {

// What a systems worksheet of one root kind (1 integral, 2 fractional, 3 decimal), level
// and number of decimal places (1 or 2, decimal solutions only; else 0) draws and prints.
class SystemsJob final : public DescribedJob {
 public:
  SystemsJob(std::int16_t kind, std::int16_t level, std::int16_t places);

  void DrawSample(RandomGenerator& random) override;
  const DrawnSystem& sample() const { return sample_; }
  void DrawProblems(RandomGenerator& random, int count, const std::function<void(int)>& drawn) override;
  void PrintWorksheet(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintKey(PrintStream& printer, const std::string& sheet_number) const override;
  void PrintClosing(PrintStream& printer) const override;

 private:
  std::int16_t places_;
  DrawnSystem sample_;
  Systems systems_{0};
};

// One systems-of-equations worksheet, from its submenu to the last printed page.
void SystemsWorksheet(Context& context);

}  // namespace quorvane
