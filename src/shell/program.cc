#include "shell/program.h"

#include "shell/title_screen.h"

namespace quorvane {

void ProgramStart(Context& context, const WorksheetRunners& worksheets) {
  context.Blanks40 = std::string(40, ' ');
  context.EscapeKey = std::string(1, static_cast<char>(kEscKey));
  TitleScreen(context);
  MainMenu(context, worksheets);
}

}  // namespace quorvane
