/*
 * Checks the shared screen drawing by reading back what lands on a fake console. A test builds its
 * own FakeContext, draws through the function under test, then compares characters and, where
 * colour matters, whole cells given as character, foreground and background. Rows and columns
 * count from 1, and colours are palette numbers. Some tests also pin the colours or cursor left
 * behind, since the next write starts from them.
 */
#include "shell/toolkit.h"

#include <gtest/gtest.h>

#include "shell/fake_context.h"

namespace quorvane {
namespace {

std::string Repeated(char byte, int count) { return std::string(count, byte); }

// The box takes 32 columns, 24 to 55, so 30 line characters fit between its corners. The text is
// written before the box, which shows that the inside is not blanked, and rows 7 and 17 show that
// nothing spills outside.
TEST(DrawBox, DrawsSingleLinesAroundAnUntouchedInside) {
  FakeContext fake;
  Console& console = fake.console;
  console.Clear();
  console.Locate(12, 30);
  console.Write("inside");
  DrawBox(console, 8, 16, 24, 55);

  EXPECT_EQ(console.Text(8, 24, 55), "\xDA" + Repeated('\xC4', 30) + "\xBF");
  for (int row = 9; row <= 15; ++row) {
    EXPECT_EQ(console.Text(row, 24, 24), "\xB3") << "row " << row;
    EXPECT_EQ(console.Text(row, 55, 55), "\xB3") << "row " << row;
  }
  EXPECT_EQ(console.Text(16, 24, 55), "\xC0" + Repeated('\xC4', 30) + "\xD9");
  EXPECT_EQ(console.Text(12, 25, 54), Repeated(' ', 5) + "inside" + Repeated(' ', 19));
  EXPECT_EQ(console.Text(7, 24, 55), Repeated(' ', 32));
  EXPECT_EQ(console.Text(17, 24, 55), Repeated(' ', 32));
}

TEST(DrawHorizontalLine, WritesOneLinePerColumnAtTheCursor) {
  FakeContext fake;
  Console& console = fake.console;
  console.Locate(2, 7);
  // A last column before the first is an empty run: nothing is written and the cursor stays. With
  // 5 to 5 one line appears at column 7, so the arguments give a length and not a place.
  DrawHorizontalLine(console, 5, 4);
  EXPECT_EQ(console.cursor_column(), 7);
  EXPECT_EQ(console.Text(2, 7, 7), " ");
  DrawHorizontalLine(console, 5, 5);
  EXPECT_EQ(console.Text(2, 7, 8), "\xC4 ");
  EXPECT_EQ(console.cursor_column(), 8);
}

TEST(ShowRootKindMenu, DrawsTheListOfTheWorksheetKindAndLeavesTheKeyWaiting) {
  struct Case {
    const WorksheetDescriptor& worksheet;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {kLinearWorksheet, {" 1. Whole    ", " 2. Integral ", " 3. Fraction ", " 4. Decimal  ", " 5. Menu     "}},
      {kQuadraticWorksheet, {" 1. Whole    ", " 2. Integral ", " 3. Fraction ", " 4. Complex  ", " 5. Menu     "}},
      {kSystemsWorksheet, {" 1. Integral   ", " 2. Fractional ", " 3. Decimal    ", " 4. Menu       "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worksheet.name);
    FakeContext fake;
    Console& console = fake.console;
    EXPECT_EQ(RootKindItems(c.worksheet), c.items);
    // The key is typed beforehand because the menu returns only once one is waiting; reading '2'
    // at the end proves it was not taken.
    fake.keyboard.Type("2");
    ShowRootKindMenu(fake.context, c.items, "Roots are:");

    const int width = static_cast<int>(c.items.front().size());
    EXPECT_EQ(RootKindMenuColumn("Roots are:"), 15);
    EXPECT_EQ(console.Text(1, 1, 12), " Roots are: ");
    EXPECT_EQ(console.CellAt(1, 1), (Cell{' ', 14, 4}));
    EXPECT_EQ(console.Text(1, 15, 16 + width), "\xD6" + Repeated('\xC4', width) + "\xB7");
    EXPECT_EQ(console.CellAt(1, 15), (Cell{0xD6, 0, 7}));
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(console.Text(static_cast<int>(i) + 2, 15, 16 + width), "\xBA" + c.items[i] + "\xBA");
    }
    // Items start on row 2, under the top edge, so five of them end on row 6 and the bottom edge
    // is on row 7.
    const int bottom = static_cast<int>(c.items.size()) + 2;
    EXPECT_EQ(console.Text(bottom, 15, 16 + width), "\xC8" + Repeated('\xCD', width) + "\xBC");
    EXPECT_EQ(console.foreground(), 15);
    EXPECT_EQ(console.background(), 1);
    EXPECT_EQ(fake.keyboard.ReadKey(), '2');
  }
}

TEST(ClearWindow, DrawsAGreyPanelWithABlackShadow) {
  FakeContext fake;
  Console& console = fake.console;
  ColorsYellowOnBlue(console);
  console.Clear();
  ClearWindow(console);
  for (int row = 6; row <= 12; ++row) {
    for (int column = 10; column <= 49; ++column) {
      ASSERT_EQ(console.CellAt(row, column), (Cell{' ', 0, 7})) << row << "," << column;
    }
    // The shadow begins one row below the panel's top, so column 50 on row 6 still shows the blue
    // screen.
    const Cell shadow = row == 6 ? Cell{' ', 14, 1} : Cell{' ', 0, 0};
    EXPECT_EQ(console.CellAt(row, 50), shadow) << "row " << row;
  }
  EXPECT_EQ(console.CellAt(13, 10), (Cell{' ', 14, 1}));
  EXPECT_EQ(console.foreground(), 0);
  EXPECT_EQ(console.background(), 7);
}

TEST(ShowWorking, DrawsTheRedPanelThatThePrinterPromptCovers) {
  FakeContext fake;
  Console& console = fake.console;
  console.Clear();
  ShowWorking(console);
  EXPECT_EQ(console.CellAt(17, 20), (Cell{' ', 14, 4}));
  EXPECT_EQ(console.CellAt(22, 58), (Cell{' ', 14, 4}));
  EXPECT_EQ(console.CellAt(22, 59), (Cell{' ', 7, 0}));
  EXPECT_EQ(console.Text(19, 34, 45), " WORKING... ");
  EXPECT_EQ(console.CellAt(19, 35), (Cell{'W', 30, 4}));
  console.Write("x");
  EXPECT_EQ(console.CellAt(20, 1), (Cell{'x', 30, 4})) << "blinking yellow stays selected";

  // ShowWorking leaves foreground 30 selected, yellow 14 plus 16 for blinking, so plain yellow is
  // chosen before the prompt, whose cells are expected in 14 on 4.
  ColorsYellowOnRed(console);
  AskPrinterReady(console);
  EXPECT_EQ(console.Text(18, 26, 53), "Make sure your printer is on");
  EXPECT_EQ(console.Text(19, 28, 51), "Press SPACE BAR to print");
  EXPECT_EQ(console.Text(20, 29, 49), "Press ESCAPE to abort");
  EXPECT_EQ(console.Text(19, 20, 58), Repeated(' ', 8) + "Press SPACE BAR to print" + Repeated(' ', 7));
  EXPECT_EQ(console.CellAt(19, 35), (Cell{'P', 14, 4}));
}

}  // namespace
}  // namespace quorvane
