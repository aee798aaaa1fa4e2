/*
 * Checks that valid times survive a round trip through text and that malformed or out-of-range
 * ones are refused.
 */
#include "platform/time_of_day_text.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(ParseTimeOfDay, ReadsTwoDigitsEachAndTimeTextWritesThemBack) {
  for (const char* text : {"00:00:00.00", "09:15:00.00", "23:59:59.99", "12:34:56.78"}) {
    const std::optional<TimeOfDay> time = ParseTimeOfDay(text);
    ASSERT_TRUE(time) << text;
    EXPECT_EQ(TimeText(*time), text);
  }
  // Several of these have the right length and separators, so only the digit check can refuse " 9"
  // or "+9".
  for (const char* text : {"", "9:15:00.00", "09:15:00", "09:15:00.0", "09-15-00.00", "-1:15:00.00", "09:15:60.00",
                           "09:15:00.-1", " 9:15:00.00", "+9:15:00.00", "25:00:00.00"}) {
    EXPECT_FALSE(ParseTimeOfDay(text)) << text;
  }
}

}  // namespace
}  // namespace quorvane
