#pragma once

#include "shell/context.h"

namespace quorvane {

// One quadratic-equations worksheet, from its submenu to the last printed page.
void QuadraticWorksheet(Context& context);

}  // namespace quorvane
