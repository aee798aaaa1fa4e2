#pragma once

#include <optional>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace quorvane {

// The value of an entry such as " 20 ", "-1.5", ".5", "1e2" or "1D2"; an empty or
// blank entry is 0. Nothing for anything else or a value beyond the range of a single.
std::optional<float> ParseTypedNumber(std::string_view entry);

// Reads a number typed at the cursor in the current colours, echoing it; Backspace
// deletes, Enter ends the entry and moves the cursor to column 1 of the next row. An
// entry that is not a number is answered with "Redo from start" on the row below and
// typed again.
float ReadTypedNumber(Console& console, Keyboard& keyboard);

}  // namespace quorvane
