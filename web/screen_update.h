#pragma once

#include <array>
#include <string>

#include "platform/console.h"

namespace quorvane {

// The escape sequences that bring an xterm showing `shown` (all of it unknown when null)
// to `console`'s grid and cursor: only the cells that differ are drawn, in the 16 text
// colours of xterm's palette, blinking cells with the blink attribute.
std::string ScreenUpdate(const std::array<Cell, kScreenRows * kScreenColumns>* shown, const Console& console);

}  // namespace quorvane
