/*
 * Checks how a grid is cut into runs and how one grid after another is said. The grids come either
 * from the program run on fakes with scripted keys, or from text written straight to a Console on
 * a FakeDisplay. That text goes in as code page 437 bytes and is expected back as UTF-8. Where a
 * change is tested, successive grids go to one ScreenSpeech, since its answer depends on the grid
 * given before.
 */
#include "screen_speech.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "linear/linear_worksheet.h"
#include "shell/fake_context.h"
#include "shell/program.h"

namespace quorvane {
namespace {

using Texts = std::vector<std::string>;

// The program's screen once `keys` have been read, at a fixed time of day.
ScreenGrid ScreenAfter(std::initializer_list<int> keys) {
  // Each call runs the program anew from its start; running out of keys throws, which ends the run
  // and leaves in the console the screen that waits for the next key.
  FakeContext fake;
  for (int key : keys) fake.keyboard.Press(key);
  WorksheetRunners worksheets;
  worksheets.linear = LinearWorksheet;
  try {
    ProgramStart(fake.context, worksheets);
  } catch (const KeyScriptExhausted&) {
  }
  return fake.console.cells();
}

TEST(ScreenRuns, AreTheMenusTextsInReadingOrderWithoutItsLinesAndBlocks) {
  EXPECT_EQ(ScreenRuns(ScreenAfter({kEnterKey})),
            (Texts{"Quorvane 3.1", "Select the type of equations to solve:", "1.", "Linear Equations", "2.",
                   "Quadratic Equations", "3.", "Linear Systems", "4.", "Quit", "Enter your choice", "1 - 4",
                   "Press ESC to EXIT"}));
}

TEST(ScreenRuns, KeepSingleBlanksAndCharactersBeyondAsciiAndPartAtTwoBlanksOrADrawingCharacter) {
  FakeDisplay display;
  Console console(display);
  console.Locate(2, 1);
  // The two \xB3 count as two blanks and part a from b; the lone \xDB counts as one, so b and c
  // stay in one run. The literal is split before b, c and d because a hex escape would otherwise
  // take them in as digits.
  console.Write("x\xFD + 1 = 0  a\xB3\xB3" "b\xDB" "c\xB0\xB1" "d");
  // Six characters from column 75 end in column 80, so this run is closed by the edge of the
  // screen.
  console.Locate(3, 75);
  console.Write("end of");
  EXPECT_EQ(ScreenRuns(console.cells()), (Texts{"x\u00b2 + 1 = 0", "a", "b c", "d", "end of"}));
}

TEST(ScreenSpeech, SaysNewScreensWholeAndAnEditedFieldAsItsTextNow) {
  const int kX = 'x';
  struct Step {
    std::initializer_list<int> keys;
    bool new_screen;
    Texts said;  // empty: the whole screen
  };
  // Title, menu, roots, level, count prompt; then the count typed, corrected, refused.
  const Step steps[] = {
      {{}, true, {}},
      {{kEnterKey}, true, {}},
      {{kEnterKey, '1'}, true, {}},
      {{kEnterKey, '1', '1'}, true, {}},
      {{kEnterKey, '1', '1', '1'}, true, {}},
      {{kEnterKey, '1', '1', '1', '1'}, false, {"1"}},
      {{kEnterKey, '1', '1', '1', '1', '2'}, false, {"12"}},
      {{kEnterKey, '1', '1', '1', '1', '2', kBackspaceKey}, false, {"1"}},
      {{kEnterKey, '1', '1', '1', '1', '2', kBackspaceKey, kBackspaceKey}, false, {"blank"}},
      {{kEnterKey, '1', '1', '1', '1', '2', kBackspaceKey, kBackspaceKey, kX, kEnterKey}, false,
       {"Redo from start"}},
      {{kEnterKey, '1', '1', '1', '1', '2', kBackspaceKey, kBackspaceKey, kX, kEnterKey, '4', kEnterKey}, true, {}},
  };
  ScreenSpeech speech;
  for (const Step& step : steps) {
    const ScreenGrid grid = ScreenAfter(step.keys);
    const auto said = speech.Next(grid);
    ASSERT_TRUE(said.has_value()) << "after " << step.keys.size() << " keys";
    EXPECT_EQ(said->new_screen, step.new_screen) << "after " << step.keys.size() << " keys";
    EXPECT_EQ(said->screen, ScreenRuns(grid));
    EXPECT_EQ(said->said, step.new_screen ? SpokenRuns(grid) : step.said) << "after " << step.keys.size() << " keys";
    EXPECT_FALSE(speech.Next(grid).has_value()) << "a screen is said once";
  }
}

TEST(ScreenSpeech, SaysAnItemThatOnlyChangedColourAsThatItem) {
  FakeDisplay display;
  Console console(display);
  console.Locate(9, 26);
  console.Write(" 1.     Linear Equations    ");
  console.Locate(24, 30);
  console.Write("Press ESC to EXIT");
  ScreenSpeech speech;
  speech.Next(console.cells());
  // Same characters, other colours: row 9 alone differs and its runs hold three words, within the
  // limits of two rows and five words, so row 24 is not repeated.
  console.SetColors(0, 7);
  console.Locate(9, 26);
  console.Write(" 1.     Linear Equations    ");
  const auto said = speech.Next(console.cells());
  ASSERT_TRUE(said.has_value());
  EXPECT_FALSE(said->new_screen);
  EXPECT_EQ(said->said, (Texts{"1.", "Linear Equations"}));
}

TEST(ScreenSpeech, SaysAnEquationInTheWordsThePdfsGiveIt) {
  FakeDisplay display;
  Console console(display);
  console.Locate(5, 1);
  console.Write("1.    x\xFD - 36x + 405 = 0      x = 18 \xF1 9i");
  ScreenSpeech speech;
  const auto said = speech.Next(console.cells());
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(said->screen, (Texts{"1.", "x\u00b2 - 36x + 405 = 0", "x = 18 \u00b1 9i"}));
  EXPECT_EQ(said->said,
            (Texts{"1.", "x squared minus 36 x plus 405 equals 0", "x equals 18 plus or minus 9 i"}));
}

}  // namespace
}  // namespace quorvane
