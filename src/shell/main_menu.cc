/*
 * Draws the menu, reads a choice, highlights it, runs the worksheet behind it and starts again,
 * until Quit or Esc returns to the caller. A worksheet leaves its own screen behind, so each round
 * clears and draws everything anew. The item texts and the accepted digits follow the kWorksheets
 * table, with Quit numbered one past its end; the prompt, the box and the switch are written for
 * three worksheets and must change together with the table.
 */
#include "shell/main_menu.h"

#include <string>
#include <string_view>

#include "output/worksheet_descriptor.h"
#include "shell/toolkit.h"

namespace quorvane {
namespace {

constexpr int kQuitChoice = kWorksheets.size() + 1;
constexpr int kItemColumn = 26;

// Items stand on every second row: item 1 on row 9 and item 4 on row 15, inside the box from row 8
// to 16.
int ItemRow(int item) { return 2 * item + 7; }

// Item 1 to 3 a worksheet's, the last one "Quit", each 28 characters wide.
std::string MenuItem(int item) {
  // Only the chosen branch is evaluated, so Quit never indexes past the end of the table.
  std::string text = " " + std::to_string(item) + ".     " +
                     std::string(item == kQuitChoice ? std::string_view("Quit") : kWorksheets[item - 1].menu_item);
  // The equal width lets the highlight cover the same bar for each item.
  text.resize(28, ' ');
  return text;
}

void DrawMainMenu(Context& context) {
  Console& console = context.console;
  ColorsYellowOnBlue(console);
  console.Clear();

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
  for (int item = 1; item <= kQuitChoice; ++item) {
    console.Locate(ItemRow(item), kItemColumn);
    console.Write(MenuItem(item));
  }

  console.Locate(18, 12);
  console.Write(std::string(56, kUpperHalfBlock));
  console.Locate(20, 12);
  console.Write(std::string(56, kLowerHalfBlock));

  const std::string hint = std::string("Press") + " ESC to EXIT ";
  console.Locate(24, CentredColumn(hint));
  console.Write(hint);
  console.ShowCursor(false);
}

// Asks until a digit 1 to 4 or Esc is pressed; returns that digit's item, or 0 for Esc.
int ReadChoice(Context& context) {
  Console& console = context.console;
  for (;;) {
    console.Locate(22, 25);
    console.Write("Enter your choice ");
    ColorsYellowOnRed(console);
    console.Write(" 1 - 4 ");
    ColorsYellowOnBlue(console);

    const int key = context.keyboard.ReadKey();
    // Item 0 stands for a key that is no digit as well as for the digit 0; both fail the range
    // test below.
    const int item = (key >= '0' && key <= '9') ? key - '0' : 0;
    if (key == kEscKey) return 0;
    if (item >= 1 && item <= kQuitChoice) return item;
    // A key that types nothing (a function key, or what a terminal reports) is no wrong
    // choice: it passes without a bell.
    if (key != kNoCharacter) console.Bell();
  }
}

void HighlightItem(Context& context, int item) {
  Console& console = context.console;
  ColorsBlackOnGrey(console);
  console.Locate(ItemRow(item), kItemColumn);
  console.Write(MenuItem(item));
  // A key pressed during this second stays in the queue for the worksheet to read.
  context.keyboard.Pause(1);
  // Only the current colors go back; the highlighted cells stay as they are until the next
  // drawing.
  ColorsYellowOnBlue(console);
}

void RunWorksheet(Context& context, const std::function<void(Context&)>& worksheet) {
  // An unset runner is an empty std::function, and calling it would throw.
  if (worksheet) worksheet(context);
}

}  // namespace

void MainMenu(Context& context, const WorksheetRunners& worksheets) {
  for (;;) {
    DrawMainMenu(context);
    const int choice = ReadChoice(context);
    if (choice == 0) return;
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
      // ReadChoice returns nothing above kQuitChoice, so what arrives here is Quit.
      default:
        return;
    }
  }
}

}  // namespace quorvane
