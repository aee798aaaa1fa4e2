#include "screen_update.h"

#include <gtest/gtest.h>

#include "platform/fake_display.h"

namespace quorvane {
namespace {

TEST(ScreenUpdate, DrawsEveryCellFirstThenOnlyTheChangedCellsInPaletteColours) {
  FakeDisplay display;
  Console console(display);
  console.SetColors(14, 1);
  console.Clear();
  const std::string first = ScreenUpdate(nullptr, console);
  // Yellow (bright brown) is xterm's bright 3, blue its 4; every cell is drawn, once.
  EXPECT_EQ(first.substr(0, 17), "\x1b[1;1H\x1b[0;93;44m ");
  EXPECT_EQ(first.find("\x1b[0;"), first.rfind("\x1b[0;"));

  const auto shown = console.cells();
  console.Locate(3, 79);
  console.SetColors(14 + kBlinkColorOffset, 4);
  console.Write("\xDB\xFD");  // full block and superscript two
  console.Locate(5, 1);
  console.ShowCursor(false);
  EXPECT_EQ(ScreenUpdate(&shown, console), "\x1b[3;79H\x1b[0;93;41;5m\u2588\u00b2\x1b[5;1H\x1b[?25l");
}

TEST(ScreenUpdate, MovesTheCursorBeforeACellAfterTheLastColumn) {
  FakeDisplay display;
  Console console(display);
  const auto shown = console.cells();
  console.Locate(1, 80);
  console.Write("ab");
  // The wrap to row 2 is never left to xterm: the cursor is placed again.
  EXPECT_EQ(ScreenUpdate(&shown, console), "\x1b[1;80H\x1b[0;37;40ma\x1b[2;1Hb\x1b[2;2H\x1b[?25h");
}

}  // namespace
}  // namespace quorvane
