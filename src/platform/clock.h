#pragma once

namespace quorvane {

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// Abstract so it can be mocked out for tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // The local time of day.
  virtual TimeOfDay Now() = 0;
};

class SystemClock final : public Clock {
 public:
  TimeOfDay Now() override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(TimeOfDay time) : time_(time) {}
  TimeOfDay Now() override { return time_; }
  void Set(TimeOfDay time) { time_ = time; }

 private:
  TimeOfDay time_;
};

}  // namespace quorvane
