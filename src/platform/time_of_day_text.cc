/*
 * Converts a time of day to and from the fixed form "09:15:00.00", rejecting text that strays from
 * it.
 */
#include "platform/time_of_day_text.h"

#include <charconv>
#include <cstdio>

namespace quorvane {
namespace {

// Two decimal digits, else -1.
int TwoDigits(std::string_view text) {
  int value = -1;
  // Both characters are checked first because from_chars stops quietly at a non-digit and would
  // read "1x" as 1.
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') return -1;
  std::from_chars(text.data(), text.data() + 2, value);
  return value;
}

}  // namespace

std::string TimeText(TimeOfDay time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", time.hours, time.minutes, time.seconds, time.hundredths);
  return text;
}

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
  // The length test comes first, which keeps the fixed positions below inside the text.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  const TimeOfDay time{TwoDigits(text.substr(0, 2)), TwoDigits(text.substr(3, 2)), TwoDigits(text.substr(6, 2)),
                       TwoDigits(text.substr(9, 2))};
  // The tests below 0 also catch the -1 of a malformed field; two digits cannot pass 99, so
  // hundredths need no upper limit.
  if (time.hours < 0 || time.hours > 23 || time.minutes < 0 || time.minutes > 59 || time.seconds < 0 ||
      time.seconds > 59 || time.hundredths < 0) {
    return std::nullopt;
  }
  return time;
}

}  // namespace quorvane
