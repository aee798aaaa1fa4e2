/*
 * Tests the parser on a table of entries, then the reader on a fake display and a scripted
 * keyboard. The reader tests share a screen with a prompt and the cursor at row 7, column 72,
 * which leaves nine columns for the echo. They queue the keys first, run the reader, then look at
 * the value, the cells, the cursor and the bells.
 */
#include "numbers/typed_number.h"

#include <gtest/gtest.h>

#include "platform/fake_display.h"
#include "platform/fake_keyboard.h"

namespace quorvane {
namespace {

TEST(ParseTypedNumber, ReadsNumbersAndRefusesAnythingElse) {
  struct Case {
    const char* entry;
    std::optional<float> value;
  };
  // An empty pair of braces stands for a refused entry. \"1e-50\" and \"1e40\" are both out of
  // range, but only the large one is refused.
  const Case cases[] = {
      {" 20 ", 20.0f},  {"-1", -1.0f},     {"3.4", 3.4f},     {"1e2", 100.0f},
      {"1D2", 100.0f},  {".5", 0.5f},      {"", 0.0f},        {"   ", 0.0f},
      {"+7", 7.0f},     {"5.", 5.0f},      {"2.5E-1", 0.25f}, {"1e-50", 0.0f},
      {"3.4e38", 3.4e38f},
      {"abc", {}},      {"1.2.3", {}},     {"2,4", {}},       {"1e40", {}},
      {".", {}},        {"-", {}},         {"1e", {}},        {"1e+", {}},
      {"- 1", {}},      {"1 2", {}},       {"0x10", {}},      {"inf", {}},
      {"nan", {}},      {"--1", {}},       {"1e400", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTypedNumber(c.entry), c.value) << '"' << c.entry << '"';
}

// The console is built from the display, so the display has to be declared before it.
struct Entry {
  FakeDisplay display;
  Console console{display};
  FakeKeyboard keyboard;

  Entry() {
    console.SetColors(14, 4, 1);
    console.Clear();
    console.SetColors(7, 1);
    console.Locate(7, 52);
    console.Write("How many problems?");
    console.Locate(9, 52);
    console.Write("(Multiples of 2 up to 100)");
    console.SetColors(14, 4);
    console.Locate(7, 72);
  }
  // Adds the Enter that ends an entry; tests that need an entry left open use the keyboard
  // directly.
  void Type(const std::string& keys) {
    keyboard.Type(keys);
    keyboard.Press(kEnterKey);
  }
};

TEST(ReadTypedNumber, EchoesTheEntryAndEndsAtColumnOneOfTheNextRow) {
  Entry entry;
  entry.Type(" 20 ");
  EXPECT_EQ(ReadTypedNumber(entry.console, entry.keyboard), 20.0f);
  EXPECT_EQ(entry.console.Text(7, 72, 76), " 20  ");
  // The typed blank takes column 72, so the 2 stands in column 73, in the colours set before the
  // read.
  EXPECT_EQ(entry.console.CellAt(7, 73), (Cell{'2', 14, 4}));
  EXPECT_EQ(entry.console.cursor_row(), 8);
  EXPECT_EQ(entry.console.cursor_column(), 1);
}

TEST(ReadTypedNumber, BackspaceDeletesTheLastCharacter) {
  Entry entry;
  entry.keyboard.Type("123");
  entry.keyboard.Press(kBackspaceKey);
  entry.keyboard.Press(kBackspaceKey);
  entry.keyboard.Type("4");
  entry.keyboard.Press(kBackspaceKey);
  entry.keyboard.Press(kBackspaceKey);
  // The entry goes from \"123\" to \"1\", then \"14\", \"1\" and empty; this last Backspace finds
  // nothing to delete and must not move the cursor left of column 72.
  entry.keyboard.Press(kBackspaceKey);
  entry.Type("56");
  EXPECT_EQ(ReadTypedNumber(entry.console, entry.keyboard), 56.0f);
  EXPECT_EQ(entry.console.Text(7, 72, 75), "56  ");
}

TEST(ReadTypedNumber, KeysThatTypeNoCharacterAreNeitherShownNorKept) {
  Entry entry;
  entry.keyboard.Type("1");
  entry.keyboard.Press(kNoCharacter);  // a cursor key or an unknown escape sequence
  entry.keyboard.Press(kEscKey);
  entry.keyboard.Type("\x07\t\x7F");
  entry.Type("2");
  EXPECT_EQ(ReadTypedNumber(entry.console, entry.keyboard), 12.0f);
  EXPECT_EQ(entry.console.Text(7, 72, 74), "12 ");
  // Such keys are passed over silently; the bell is for characters that find no room.
  EXPECT_EQ(entry.display.bells(), 0);
}

TEST(ReadTypedNumber, RefusedEntriesSayRedoFromStartBelowAndAreTypedAgain) {
  for (const char* wrong : {"abc", "1.2.3", "2,4", "1e40"}) {
    SCOPED_TRACE(wrong);
    Entry entry;
    entry.Type(wrong);
    entry.Type("-1");
    EXPECT_EQ(ReadTypedNumber(entry.console, entry.keyboard), -1.0f);
    EXPECT_EQ(entry.keyboard.keys_left(), 0u);
    EXPECT_EQ(entry.console.Text(7, 52, 80), "How many problems?  -1       ");
    EXPECT_EQ(entry.console.Text(8, 1, 80), std::string(80, ' ')) << "the message is gone";
    // Column 70 lay under the message, so this shows that the colours came back as well as the
    // blank.
    EXPECT_EQ(entry.console.CellAt(8, 70), (Cell{' ', 14, 4}));
  }
}

TEST(ReadTypedNumber, ShowsRedoFromStartOnTheRowBelowWithinTheScreen) {
  Entry entry;
  entry.Type("x");
  // The script runs out while the second attempt waits for a key, which leaves the message on the
  // screen to be examined.
  EXPECT_THROW(ReadTypedNumber(entry.console, entry.keyboard), KeyScriptExhausted);
  EXPECT_EQ(entry.console.Text(8, 66, 80), "Redo from start");
  EXPECT_EQ(entry.console.Text(7, 52, 80), "How many problems?           ");
  EXPECT_EQ(entry.console.Text(9, 52, 77), "(Multiples of 2 up to 100)");
  EXPECT_EQ(entry.console.cursor_row(), 7);
  EXPECT_EQ(entry.console.cursor_column(), 72);
}

TEST(ReadTypedNumber, TheEchoNeverLeavesItsRow) {
  Entry entry;
  entry.Type(std::string(300, '9'));
  EXPECT_EQ(ReadTypedNumber(entry.console, entry.keyboard), 999999999.0f);
  // Columns 72 to 80 take nine digits, and each of the other 291 rings the bell.
  EXPECT_EQ(entry.display.bells(), 300 - 9);
  EXPECT_EQ(entry.console.Text(7, 72, 80), "999999999");
  EXPECT_EQ(entry.console.Text(8, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace quorvane
