#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace quorvane {

// A clock reading as the class sets name their seeds: "09:15:00.00".
std::string TimeText(TimeOfDay time);
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);

}  // namespace quorvane
