/*
 * Checks that waits and pauses leave the scripted keys queued, and that blocking on an empty
 * script throws.
 */
#include "platform/fake_keyboard.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(FakeKeyboard, WaitsAndPausesLeaveTheKeyForTheNextRead) {
  FakeKeyboard keyboard;
  keyboard.Type("ab");
  keyboard.WaitForKey();
  keyboard.Pause(3);
  EXPECT_TRUE(keyboard.KeyWaiting());
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 'b');
  keyboard.Pause(2);
  EXPECT_FALSE(keyboard.KeyWaiting());
  // The first pause had "ab" waiting and so counts as ended by a key; by the second both had been
  // read.
  EXPECT_EQ(keyboard.pauses(),
            (std::vector<FakeKeyboard::PauseRecord>{{3, true}, {2, false}}));
}

TEST(FakeKeyboard, ReadingPastTheScriptEndsTheTest) {
  FakeKeyboard keyboard;
  EXPECT_THROW(keyboard.ReadKey(), KeyScriptExhausted);
  EXPECT_THROW(keyboard.WaitForKey(), KeyScriptExhausted);
  EXPECT_THROW(keyboard.Pause(0), KeyScriptExhausted);
}

}  // namespace
}  // namespace quorvane
