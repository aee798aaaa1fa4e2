/*
 * Drives a Console over a FakeDisplay and reads the results back from the console's own grid and
 * cursor, counting rows and columns from 1.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/fake_display.h"

namespace quorvane {
namespace {

TEST(Console, WritesAtTheCursorInTheCurrentColours) {
  FakeDisplay display;
  Console console(display);
  console.SetColors(14, 1, 1);
  console.Clear();
  EXPECT_EQ(console.CellAt(25, 80), (Cell{' ', 14, 1}));

  // The third colour is left out here, yet the border still reads 1 at the end: two arguments
  // leave it as it was.
  console.SetColors(0, 7);
  console.Locate(3, 10);
  console.Write("ab");
  EXPECT_EQ(console.CellAt(3, 10), (Cell{'a', 0, 7}));
  // "ab" takes columns 10 and 11, so column 12 keeps the colours Clear painted.
  EXPECT_EQ(console.CellAt(3, 12), (Cell{' ', 14, 1}));
  EXPECT_EQ(console.cursor_row(), 3);
  EXPECT_EQ(console.cursor_column(), 12);

  console.WriteLine("c");
  EXPECT_EQ(console.Text(3, 10, 12), "abc");
  EXPECT_EQ(console.cursor_row(), 4);
  EXPECT_EQ(console.cursor_column(), 1);
  EXPECT_EQ(console.border_color(), 1);
}

TEST(Console, WrapsAtTheRightEdgeAndScrollsPastTheLastRow) {
  FakeDisplay display;
  Console console(display);
  console.Clear();
  console.Locate(1, 1);
  console.Write("top");
  console.Locate(24, 79);
  // Columns 79 and 80 take x and y, and z goes on in column 1 of row 25.
  console.Write("xyz");
  EXPECT_EQ(console.Text(24, 79, 80), "xy");
  EXPECT_EQ(console.Text(25, 1, 1), "z");

  console.Locate(7, 1);
  console.WriteLine(std::string(80, '-'));
  EXPECT_EQ(console.cursor_row(), 8) << "a full row in line form ends on the next row";
  console.WriteLine("after");
  EXPECT_EQ(console.Text(8, 1, 5), "after");

  console.Locate(25, 1);
  // Ending a line on row 25 moves the rows up by one, so the cursor stays on 25.
  console.WriteLine("last");
  EXPECT_EQ(console.Text(1, 1, 3), "   ") << "row 1 scrolled off";
  EXPECT_EQ(console.Text(24, 1, 4), "last");
  EXPECT_EQ(console.Text(25, 1, 4), "    ");
  EXPECT_EQ(console.cursor_row(), 25);
}

TEST(Console, BlinkIsPartOfTheForegroundAndTheBellGoesToTheDisplay) {
  FakeDisplay display;
  Console console(display);
  console.SetColors(30, 4, 1);
  console.Write("w");
  EXPECT_EQ(console.CellAt(1, 1), (Cell{'w', 30, 4}));
  console.Bell();
  console.Bell();
  EXPECT_EQ(display.bells(), 2);
}

}  // namespace
}  // namespace quorvane
