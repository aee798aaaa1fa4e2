#pragma once

#include "platform/console.h"

namespace quorvane {

// Keeps nothing but the counts of updates and bells: the console itself is the grid
// tests read.
class FakeDisplay final : public Display {
 public:
  void Show(const Console&) override { ++shows_; }
  void Bell() override { ++bells_; }
  int shows() const { return shows_; }
  int bells() const { return bells_; }

 private:
  int shows_ = 0;
  int bells_ = 0;
};

}  // namespace quorvane
