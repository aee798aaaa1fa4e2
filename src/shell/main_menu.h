#pragma once

#include <functional>

#include "shell/context.h"

namespace quorvane {

// The worksheet runs that the menu's items 1 to 3 start. One that is not set returns
// straight to the menu.
struct WorksheetRunners {
  std::function<void(Context&)> linear;
  std::function<void(Context&)> quadratic;
  std::function<void(Context&)> systems;
};

// Runs worksheets until the user picks "Quit" or presses Esc.
void MainMenu(Context& context, const WorksheetRunners& worksheets);

}  // namespace quorvane
