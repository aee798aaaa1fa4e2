#pragma once

#include "shell/context.h"

namespace quorvane {

// Shows the title until Enter or Esc is pressed; any other key draws it again.
void TitleScreen(Context& context);

}  // namespace quorvane
