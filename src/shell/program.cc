/*
 * Passes one context through the title screen and then the menu, whose return ends the run.
 */
#include "shell/program.h"

#include "shell/title_screen.h"

namespace quorvane {

void ProgramStart(Context& context, const WorksheetRunners& worksheets) {
  TitleScreen(context);
  MainMenu(context, worksheets);
}

}  // namespace quorvane
