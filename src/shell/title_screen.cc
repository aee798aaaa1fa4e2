/*
 * Draws the title in a box and waits, in a loop that only Enter or Esc ends. Each round clears the
 * screen first and sends no bell.
 */
#include "shell/title_screen.h"

#include <string>

#include "shell/toolkit.h"

namespace quorvane {

void TitleScreen(Context& context) {
  Console& console = context.console;
  for (;;) {
    console.SetColors(14, 1, 1);
    console.Clear();
    const std::string title = "QUORVANE 3.1";
    console.Locate(9, CentredColumn(title));
    console.Write(title);
    DrawBox(console, 7, 13, 14, 65);

    console.SetColors(14, 1);
    const std::string prompt = std::string("Press") + " RETURN to Continue";
    console.Locate(23, CentredColumn(prompt));
    console.Write(prompt);
    console.ShowCursor(false);

    // Waiting leaves the key in the queue, so the read below gets that same key.
    context.keyboard.WaitForKey();
    const int key = context.keyboard.ReadKey();
    if (key == kEnterKey || key == kEscKey) return;
  }
}

}  // namespace quorvane
