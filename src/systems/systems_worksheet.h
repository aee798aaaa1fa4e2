#pragma once

#include "shell/context.h"

namespace quorvane {

// One systems-of-equations worksheet, from its submenu to the last printed page.
void SystemsWorksheet(Context& context);

}  // namespace quorvane
