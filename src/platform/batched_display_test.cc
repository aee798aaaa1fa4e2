/*
 * Counts the updates that reach a fake display, to check how console changes are gathered. One
 * test plays a scripted session twice, with and without batching, and compares the totals noted at
 * each wait. The other writes to the console directly and moves the clock by hand, so that it can
 * tell frame updates from those made for the printer.
 */
#include "platform/batched_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "linear/linear_worksheet.h"
#include "platform/clock.h"
#include "platform/fake_display.h"
#include "platform/fake_keyboard.h"
#include "platform/fake_printer.h"
#include "shell/context.h"
#include "shell/program.h"

namespace quorvane {
namespace {

// Notes how many updates the display has had each time the program waits for a key.
class CountingKeyboard final : public Keyboard {
 public:
  CountingKeyboard(Keyboard& keyboard, const FakeDisplay& display) : keyboard_(keyboard), display_(display) {}
  int ReadKey() override {
    Note();
    return keyboard_.ReadKey();
  }
  bool KeyWaiting() override { return keyboard_.KeyWaiting(); }
  void WaitForKey() override {
    Note();
    keyboard_.WaitForKey();
  }
  void Pause(int seconds) override {
    Note();
    keyboard_.Pause(seconds);
  }
  const std::vector<int>& shows_at_waits() const { return shows_at_waits_; }

 private:
  // Notes a running total, so the updates between two waits are the difference of neighbouring
  // entries.
  void Note() { shows_at_waits_.push_back(display_.shows()); }
  Keyboard& keyboard_;
  const FakeDisplay& display_;
  std::vector<int> shows_at_waits_;
};

struct UpdateCounts {
  int shows = 0;
  std::vector<int> shows_at_waits;
};

// Title, a linear worksheet of 100 problems to the printer prompt, Esc, quit.
UpdateCounts RunProgram(bool batched) {
  FakeDisplay display;
  // This clock stands still, so no frame ever runs out and batched updates come only from waits
  // and the last Flush.
  BatchedDisplay batch(display, [] { return std::chrono::steady_clock::time_point{}; });
  Console console(batched ? static_cast<Display&>(batch) : display);
  FakeKeyboard keys;
  // The literal is split because a hex escape takes in every hex digit after it, and would swallow
  // the 4.
  keys.Type("\r113100\r\x1b" "4");
  // The counter sits behind ShownBeforeKeys, so in the batched run it counts after the flush made
  // for that wait.
  CountingKeyboard counting(keys, display);
  ShownBeforeKeys keyboard(counting, batch);
  FixedClock clock{TimeOfDay{10, 20, 30, 40}};
  FakePrinter printer;
  Context context(console, batched ? static_cast<Keyboard&>(keyboard) : counting, clock, printer);
  WorksheetRunners worksheets;
  worksheets.linear = LinearWorksheet;
  ProgramStart(context, worksheets);
  // Shows what changed after the last wait. In the unbatched run nothing is pending here and the
  // call does nothing.
  batch.Flush();
  return {display.shows(), counting.shows_at_waits()};
}

TEST(BatchedDisplay, EachKeyHandledIsOneUpdate) {
  const UpdateCounts each_call = RunProgram(false);
  const UpdateCounts batched = RunProgram(true);
  // Batching must not alter how often the program waits, or the two runs could not be compared.
  ASSERT_EQ(batched.shows_at_waits.size(), each_call.shows_at_waits.size());
  std::printf("updates: %d shown at every console call, %d batched, over %zu waits\n", each_call.shows,
              batched.shows, batched.shows_at_waits.size());
  // Shows that the script really drives many updates; a session that ended early could meet the
  // limits below without testing much.
  EXPECT_GT(each_call.shows, 300);
  int before = 0;
  for (std::size_t wait = 0; wait < batched.shows_at_waits.size(); ++wait) {
    // Totals of 3, 4 and 4 would mean one update before the second wait and none before the third.
    EXPECT_LE(batched.shows_at_waits[wait] - before, 1) << "before wait " << wait;
    before = batched.shows_at_waits[wait];
  }
  EXPECT_LE(batched.shows - before, 1) << "the last screen, once";
}

TEST(BatchedDisplay, ShowsBeforePrintingAndOnceAFrameWhileComputing) {
  FakeDisplay display;
  std::chrono::steady_clock::time_point now{};
  BatchedDisplay batch(display, [&] { return now; });
  Console console(batch);
  FakePrinter device;
  ShownBeforePrinting printer(device, batch);

  console.Write("a");
  console.Bell();
  // The clock has not moved and nothing has waited, so the write is still pending; the bell is
  // counted apart.
  EXPECT_EQ(display.shows(), 0);
  printer.BeginJob("0001");
  EXPECT_EQ(display.shows(), 1) << "shown before the printer may block";
  console.Write("b");
  printer.Send("line\r\n");
  EXPECT_EQ(display.shows(), 2);
  printer.Send("line\r\n");
  printer.EndJob();
  EXPECT_EQ(display.shows(), 2) << "nothing changed meanwhile";

  batch.StartFrame();
  for (int problem = 1; problem <= 100; ++problem) {
    now += std::chrono::milliseconds(4);
    console.Write("n");
  }
  // Each write comes 4 ms after the last, so every tenth one completes a 40 ms frame: 400 ms give
  // 10 updates on top of the 2 before.
  EXPECT_EQ(display.shows(), 2 + 400 / BatchedDisplay::kFrame.count());
  EXPECT_EQ(display.bells(), 1);
}

}  // namespace
}  // namespace quorvane
