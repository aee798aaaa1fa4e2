#pragma once

#include "shell/context.h"
#include "shell/main_menu.h"

namespace quorvane {

// One run of the program: the title, then the main menu until the user quits.
void ProgramStart(Context& context, const WorksheetRunners& worksheets);

}  // namespace quorvane
