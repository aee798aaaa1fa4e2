#include "shell/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "shell/toolkit.h"

namespace quorvane {
namespace {

constexpr std::array<std::string_view, 4> kMainMenuItems = {
    " 1.     Linear Equations    ",
    " 2.     Quadratic Equations ",
    " 3.     Linear Systems      ",
    " 4.     Quit                ",
};
constexpr int kQuitChoice = 4;
constexpr int kItemColumn = 26;

int ItemRow(int item) { return 2 * item + 7; }

void DrawMainMenu(Context& context) {
  Console& console = context.console;
  ColorsYellowOnBlue(console);
  console.Clear();
  context.WorksheetKind = 0;

  const std::string title = " Quorvane 3.1 ";
  ColorsYellowOnRed(console);
  console.Locate(3, CentredColumn(title));
  console.Write(title);
  ColorsYellowOnBlue(console);

  console.Locate(5, 12);
  console.Write(" Select the type of equations to solve: ");
  console.Locate(6, 12);
  console.Write(std::string(56, kLowerHalfBlock));

  DrawBox(console, 8, 16, 24, 55);
  for (int item = 1; item <= 4; ++item) {
    console.Locate(ItemRow(item), kItemColumn);
    console.Write(kMainMenuItems[item - 1]);
  }

  console.Locate(18, 12);
  console.Write(std::string(56, kUpperHalfBlock));
  context.OutputDevice = "LPT1";
  console.Locate(20, 12);
  console.Write(std::string(56, kLowerHalfBlock));

  const std::string hint = std::string("Press") + " ESC to EXIT ";
  console.Locate(24, CentredColumn(hint));
  console.Write(hint);
  console.ShowCursor(false);
}

// Asks until a digit 1 to 4 or Esc is pressed; returns that key.
int ReadChoice(Context& context) {
  Console& console = context.console;
  for (;;) {
    console.Locate(22, 25);
    console.Write("Enter your choice ");
    ColorsYellowOnRed(console);
    console.Write(" 1 - 4 ");
    ColorsYellowOnBlue(console);

    const int key = context.keyboard.ReadKey();
    context.WorksheetKind = (key >= '0' && key <= '9') ? static_cast<std::int16_t>(key - '0') : 0;
    if (key == kEscKey) return key;
    if (context.WorksheetKind >= 1 && context.WorksheetKind <= kQuitChoice) return key;
    // A key that types nothing (a function key, or what a terminal reports) is no wrong
    // choice: it passes without a bell.
    if (key != kNoCharacter) console.Bell();
  }
}

void HighlightItem(Context& context, int item) {
  Console& console = context.console;
  ColorsBlackOnGrey(console);
  console.Locate(ItemRow(item), kItemColumn);
  console.Write(kMainMenuItems[item - 1]);
  context.keyboard.Pause(1);
  ColorsYellowOnBlue(console);
}

void RunWorksheet(Context& context, const std::function<void(Context&)>& worksheet) {
  if (worksheet) worksheet(context);
}

}  // namespace

void MainMenu(Context& context, const WorksheetRunners& worksheets) {
  for (;;) {
    DrawMainMenu(context);
    if (ReadChoice(context) == kEscKey) return;
    const int choice = context.WorksheetKind;
    HighlightItem(context, choice);
    switch (choice) {
      case 1:
        RunWorksheet(context, worksheets.linear);
        break;
      case 2:
        RunWorksheet(context, worksheets.quadratic);
        break;
      case 3:
        RunWorksheet(context, worksheets.systems);
        break;
      default:
        return;
    }
  }
}

}  // namespace quorvane
