#pragma once

#include "shell/context.h"

namespace quorvane {

// One linear-equations worksheet, from its submenu to the last printed page.
void LinearWorksheet(Context& context);

}  // namespace quorvane
