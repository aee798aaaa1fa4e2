#pragma once

#include "platform/clock.h"

namespace quorvane {

// The local time of day as the page's own Date gives it.
class WebClock final : public Clock {
 public:
  TimeOfDay Now() override;
};

}  // namespace quorvane
