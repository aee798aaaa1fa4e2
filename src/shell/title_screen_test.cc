/*
 * Scripts keys for the title screen and checks the drawn cells, the keys that end it and the keys
 * it leaves alone.
 */
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include "shell/fake_context.h"

namespace quorvane {
namespace {

TEST(TitleScreen, DrawsTheTitleInItsBoxInYellowOnBlue) {
  FakeContext fake;
  Console& console = fake.console;
  fake.keyboard.Press(kEnterKey);
  TitleScreen(fake.context);

  EXPECT_EQ(console.Text(9, 34, 45), "QUORVANE 3.1");
  EXPECT_EQ(console.Text(7, 14, 14), "\xDA");
  EXPECT_EQ(console.Text(7, 65, 65), "\xBF");
  EXPECT_EQ(console.Text(13, 14, 14), "\xC0");
  EXPECT_EQ(console.Text(13, 65, 65), "\xD9");
  // The rows inside the box, apart from the title's own, must be blank between the sides.
  for (int row : {8, 10, 11, 12}) EXPECT_EQ(console.Text(row, 15, 64), std::string(50, ' '));
  EXPECT_EQ(console.Text(23, 28, 51), "Press RETURN to Continue");
  // Goes through the whole screen, as the title has a single pair of colors everywhere.
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = console.CellAt(row, column);
      ASSERT_EQ(cell.foreground, 14) << row << "," << column;
      ASSERT_EQ(cell.background, 1) << row << "," << column;
    }
  }
  EXPECT_EQ(console.border_color(), 1);
  EXPECT_FALSE(console.cursor_shown());
}

TEST(TitleScreen, GoesOnAfterEnterOrEscAndRedrawsAfterAnyOtherKey) {
  for (int last_key : {kEnterKey, kEscKey}) {
    FakeContext fake;
    fake.keyboard.Type("x ");
    fake.keyboard.Press(kNoCharacter);
    fake.keyboard.Press(last_key);
    // The 4 behind the last key must remain, which shows that the title reads one key a round and
    // none after Enter or Esc.
    fake.keyboard.Type("4");
    TitleScreen(fake.context);
    EXPECT_EQ(fake.keyboard.keys_left(), 1u) << "last key " << last_key;
    EXPECT_EQ(fake.console.Text(9, 34, 45), "QUORVANE 3.1");
    EXPECT_EQ(fake.display.bells(), 0);
  }
}

TEST(TitleScreen, WaitsForAKey) {
  FakeContext fake;
  // The q is read and causes a new drawing; the exception comes from the second wait, which finds
  // no key.
  fake.keyboard.Type("q");
  EXPECT_THROW(TitleScreen(fake.context), KeyScriptExhausted);
}

}  // namespace
}  // namespace quorvane
