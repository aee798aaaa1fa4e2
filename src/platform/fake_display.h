#pragma once

#include "platform/console.h"

namespace quorvane {

// Keeps nothing but the count of bells: the console itself is the grid tests read.
class FakeDisplay final : public Display {
 public:
  void Show(const Console&) override {}
  void Bell() override { ++bells_; }
  int bells() const { return bells_; }

 private:
  int bells_ = 0;
};

}  // namespace quorvane
