/*
 * Runs the menu on scripted keys and then inspects the fake console, its bells and its pauses.
 * MainMenu comes back only on Esc or Quit, so each script ends with one of them; otherwise the
 * next read would run out of keys. Screen positions are given as plain numbers, so a moved item or
 * bar shows up here as a failure.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/fake_context.h"

namespace quorvane {
namespace {

using Screen = std::array<Cell, kScreenRows * kScreenColumns>;

const char* const kItems[] = {
    " 1.     Linear Equations    ",
    " 2.     Quadratic Equations ",
    " 3.     Linear Systems      ",
    " 4.     Quit                ",
};

// Checks one row from first to last, both ends included, and names the cell that differs.
void ExpectColors(const Console& console, int row, int first, int last, int foreground,
                  int background) {
  for (int column = first; column <= last; ++column) {
    EXPECT_EQ(console.CellAt(row, column).foreground, foreground) << row << "," << column;
    EXPECT_EQ(console.CellAt(row, column).background, background) << row << "," << column;
  }
}

TEST(MainMenu, DrawsItsTitleItemsBarsAndPrompt) {
  FakeContext fake;
  Console& console = fake.console;
  fake.keyboard.Press(kEscKey);
  MainMenu(fake.context, {});

  EXPECT_EQ(console.Text(3, 33, 46), " Quorvane 3.1 ");
  // 14 on 4 is yellow on red. The cell to the left of the title must still have the blue
  // background, 1.
  ExpectColors(console, 3, 33, 46, 14, 4);
  ExpectColors(console, 3, 32, 32, 14, 1);
  EXPECT_EQ(console.Text(5, 12, 51), " Select the type of equations to solve: ");
  EXPECT_EQ(console.Text(6, 12, 67), std::string(56, '\xDC'));
  EXPECT_EQ(console.Text(6, 68, 68), " ");
  // The box has its corners in columns 24 and 55, which leaves 30 line characters between them.
  EXPECT_EQ(console.Text(8, 24, 55), "\xDA" + std::string(30, '\xC4') + "\xBF");
  EXPECT_EQ(console.Text(16, 24, 55), "\xC0" + std::string(30, '\xC4') + "\xD9");
  for (int item = 1; item <= 4; ++item) {
    EXPECT_EQ(console.Text(2 * item + 7, 26, 53), kItems[item - 1]);
    ExpectColors(console, 2 * item + 7, 24, 55, 14, 1);
  }
  EXPECT_EQ(console.Text(18, 12, 67), std::string(56, '\xDF'));
  EXPECT_EQ(console.Text(19, 1, 80), std::string(80, ' '));
  EXPECT_EQ(console.Text(20, 12, 67), std::string(56, '\xDC'));
  EXPECT_EQ(console.Text(22, 25, 49), "Enter your choice  1 - 4 ");
  ExpectColors(console, 22, 25, 42, 14, 1);
  ExpectColors(console, 22, 43, 49, 14, 4);
  EXPECT_EQ(console.Text(24, 31, 48), "Press ESC to EXIT ");
  EXPECT_EQ(console.Text(25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(console.border_color(), 1);
  EXPECT_FALSE(console.cursor_shown());
  EXPECT_TRUE(fake.keyboard.pauses().empty()) << "Esc leaves at once";
}

TEST(MainMenu, RefusesEveryOtherKeyWithOneBellAndNoChange) {
  FakeContext fake;
  // The first wrong key is typed here, and substr(1) below adds the other nine.
  fake.keyboard.Type("0");
  FakeContext reference;
  // A second menu, left at once with Esc, supplies the cells that an undisturbed screen should
  // have.
  reference.keyboard.Press(kEscKey);
  MainMenu(reference.context, {});

  const std::string wrong_keys = "056789aZ \r";
  fake.keyboard.Type(wrong_keys.substr(1));
  fake.keyboard.Press(kBackspaceKey);
  fake.keyboard.Press(kNoCharacter);
  fake.keyboard.Press(kEscKey);
  MainMenu(fake.context, {});
  // Ten typed keys and Backspace make 11 bells; kNoCharacter adds none, and neither does Esc.
  EXPECT_EQ(fake.display.bells(), static_cast<int>(wrong_keys.size()) + 1) << "none for a key that types nothing";
  EXPECT_EQ(fake.console.cells(), reference.console.cells());
}

TEST(MainMenu, HighlightsTheChoiceForOneSecondThenRunsItsWorksheet) {
  FakeContext fake;
  Console& console = fake.console;
  Screen during_worksheet{};
  int first_key_of_worksheet = 0;
  WorksheetRunners worksheets;
  worksheets.quadratic = [&](Context& context) {
    // The cells are copied while the worksheet runs, because the menu draws over the highlight as
    // soon as it returns.
    during_worksheet = console.cells();
    first_key_of_worksheet = context.keyboard.ReadKey();
    console.Locate(12, 30);
    console.Write("left over");
  };
  // The x waits behind the choice. The worksheet reads it, which shows that the highlight's pause
  // does not swallow keys.
  fake.keyboard.Type("2x");
  fake.keyboard.Press(kEscKey);
  MainMenu(fake.context, worksheets);

  EXPECT_EQ(first_key_of_worksheet, 'x') << "a key pressed during the highlight";
  // The second value is true here, with keys still waiting during the pause, and false in the Quit
  // test, where none are left.
  EXPECT_EQ(fake.keyboard.pauses(), (std::vector<FakeKeyboard::PauseRecord>{{1, true}}));
  for (int column = 26; column <= 53; ++column) {
    // Cells are stored row by row from index 0, while rows and columns count from 1: row 11,
    // column 26 is index 10 * 80 + 25 = 825.
    const Cell& cell = during_worksheet[(11 - 1) * kScreenColumns + column - 1];
    EXPECT_EQ(cell.foreground, 0);
    EXPECT_EQ(cell.background, 7);
  }
  // Row 13 holds item 3, which must stay blue while item 2 is highlighted.
  EXPECT_EQ(during_worksheet[(13 - 1) * kScreenColumns + 26 - 1].background, 1);

  // Row 12 is where the worksheet wrote its text, between the rows of items 2 and 3.
  EXPECT_EQ(console.Text(12, 24, 55), "\xB3" + std::string(30, ' ') + "\xB3")
      << "the menu is drawn again from a cleared screen";
  ExpectColors(console, 11, 26, 53, 14, 1);
}

TEST(MainMenu, WorksheetsNotYetThereComeStraightBack) {
  FakeContext fake;
  fake.keyboard.Type("123");
  fake.keyboard.Press(kEscKey);
  MainMenu(fake.context, {});
  // One pause for each choice shows that all three were accepted and highlighted, although no
  // runner is set.
  EXPECT_EQ(fake.keyboard.pauses().size(), 3u);
  EXPECT_EQ(fake.display.bells(), 0);
  EXPECT_EQ(fake.console.Text(9, 26, 53), kItems[0]);
  ExpectColors(fake.console, 9, 26, 53, 14, 1);
}

TEST(MainMenu, QuitHighlightsItsItemAndLeavesTheMenuOnScreen) {
  FakeContext fake;
  fake.keyboard.Type("4");
  MainMenu(fake.context, {});
  EXPECT_EQ(fake.keyboard.pauses(), (std::vector<FakeKeyboard::PauseRecord>{{1, false}}));
  EXPECT_EQ(fake.console.Text(15, 26, 53), kItems[3]);
  // Quit returns without another drawing, so the item keeps its black on grey while the console's
  // current colors are already yellow on blue.
  ExpectColors(fake.console, 15, 26, 53, 0, 7);
  EXPECT_EQ(fake.console.foreground(), 14);
  EXPECT_EQ(fake.console.background(), 1);
}

}  // namespace
}  // namespace quorvane
