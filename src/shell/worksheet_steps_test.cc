/*
 * Runs the worksheet steps against scripted keys and a fake console, then checks the value
 * returned, the screen left behind and the keys not yet read. The keys left over show where a step
 * stopped reading, and the bells show which refusals are audible. A script that runs out throws,
 * which is how a loop that refuses its entry is ended.
 */
#include "shell/worksheet_steps.h"

#include <gtest/gtest.h>

#include "shell/fake_context.h"

namespace quorvane {
namespace {

TEST(PauseSeconds, TakesTheProductBeyondSinglePrecisionAndRoundsDown) {
  struct Case {
    int count;
    float factor;
    int seconds;
  };
  // 0.35f lies just below 0.35, so 100 gives 34 and not 35; 0.2f and 0.4f lie just above, so their
  // exact products keep their whole number.
  const Case cases[] = {{20, 0.35f, 6}, {100, 0.35f, 34}, {2, 0.35f, 0}, {4, 0.35f, 1}, {10, 0.2f, 2},
                        {4, 0.2f, 0},   {20, 0.4f, 8},    {100, 0.4f, 40}};
  for (const Case& c : cases) EXPECT_EQ(PauseSeconds(c.count, c.factor), c.seconds) << c.count << " x " << c.factor;
  // 2.4 as a single is slightly above 2.4
  EXPECT_EQ(PauseSecondsPer(12, 2.4f), 4);
  EXPECT_EQ(PauseSecondsPer(72, 2.4f), 29);
  EXPECT_EQ(PauseSecondsPer(100, 2.4f), 41);
  EXPECT_EQ(PauseSecondsPer(2, 2.4f), 0);
}

TEST(ChooseRootKind, TakesOnlyADigitOfTheListAndMarksIt) {
  FakeContext fake;
  // The systems list has four items, so 0, 5 and a are refused in silence before 4 is taken.
  fake.keyboard.Type("05a4");
  EXPECT_EQ(ChooseRootKind(fake.context, kSystemsWorksheet), 0) << "the last item goes back";
  EXPECT_EQ(fake.console.Text(5, 15, 31), "\xBA 4. Menu       \xBA");
  EXPECT_EQ(fake.console.CellAt(5, 20), (Cell{'M', 15, 0}));
  EXPECT_EQ(fake.display.bells(), 0);
  EXPECT_EQ(fake.keyboard.pauses().size(), 1u);

  FakeContext kind;
  // 9 is past the end of the list, and 3 is an item that is not the last, so its own number comes
  // back.
  kind.keyboard.Type("93");
  EXPECT_EQ(ChooseRootKind(kind.context, kSystemsWorksheet), 3);
  EXPECT_EQ(kind.console.Text(4, 15, 31), "\xBA 3. Decimal    \xBA");
}

TEST(ReadProblemCount, AcceptsEvenWholeNumbersUpTo100AndTheirNearNeighbours) {
  struct Case {
    const char* entries;
    int count;
  };
  // Entries before the last must be refused, or keys would be left over. 3.5 and 4.5 both give 4,
  // halves going to the even number. The x does not count as a 0, which would have ended the loop,
  // and 1e1 is read as 10.
  const Case cases[] = {{"2\r", 2},          {"100\r", 100},     {"\r", 0},          {"0\r", 0},
                        {"3.5\r", 4},        {"4.5\r", 4},       {"101\r-2\r6\r", 6}, {"0.3\r1\r8\r", 8},
                        {"99.5\r", 100},     {"100.2\r12\r", 12}, {"x\r1e1\r", 10}};
  for (const Case& c : cases) {
    FakeContext fake;
    fake.keyboard.Type(c.entries);
    EXPECT_EQ(ReadProblemCount(fake.context), c.count) << c.entries;
    EXPECT_EQ(fake.keyboard.keys_left(), 0u) << c.entries;
  }
}

// A refused count leaves nothing of its echo behind, however wide it was.
TEST(ReadProblemCount, BlanksTheWholeEchoOfARefusedCount) {
  // One entry wider than the field, then one above the limit, one odd and one negative.
  for (const char* refused : {"123456789\r", "101\r", "7\r", "-4\r"}) {
    FakeContext fake;
    fake.console.SetColors(15, 1);
    fake.console.Clear();
    fake.keyboard.Type(refused);
    // The exception comes when the count is asked for again, after the refused echo has been
    // cleared, so the checks below see the restored row.
    EXPECT_THROW(ReadProblemCount(fake.context), KeyScriptExhausted);
    EXPECT_EQ(fake.console.Text(7, 71, 80), std::string(10, ' ')) << refused;
    EXPECT_EQ(fake.console.CellAt(7, 74), (Cell{' ', 14, 4})) << refused;
    EXPECT_EQ(fake.console.CellAt(7, 80), (Cell{' ', 15, 1})) << refused << ": as it was";
  }
}

TEST(ReadLevel, PromptsWithTheHighestLevelAndTakesOnlyALevelUpToIt) {
  FakeContext fake;
  fake.keyboard.Type("04");
  fake.keyboard.Press(kNoCharacter);
  fake.keyboard.Type("3");
  EXPECT_EQ(ReadLevel(fake.context, kSystemsWorksheet), 3);
  EXPECT_EQ(fake.console.Text(3, 2, 35), "Level of difficulty: (1 - 3)     3");
  EXPECT_EQ(fake.display.bells(), 2) << "0 and 4, and none for a key that types nothing";
}

TEST(AskForPrinter, TakesTheSpaceBarOrEscAndDropsOtherKeys) {
  struct Case {
    const char* keys;
    bool print;
    std::size_t left;
  };
  // Each script holds one key to drop, one that decides and one that must stay unread.
  const Case cases[] = {{"x \x1B", true, 1}, {"\r\x1B ", false, 1}};
  for (const Case& c : cases) {
    FakeContext fake;
    fake.keyboard.Type(c.keys);
    EXPECT_EQ(AskForPrinter(fake.context, 52), c.print) << c.keys;
    EXPECT_EQ(fake.keyboard.keys_left(), c.left) << c.keys;
    EXPECT_EQ(fake.console.Text(18, 26, 53), "Make sure your printer is on");
    EXPECT_EQ(fake.console.Text(23, 13, 64), std::string(52, '\xDF'));
    EXPECT_EQ(fake.display.bells(), 1);
  }
}

}  // namespace
}  // namespace quorvane
