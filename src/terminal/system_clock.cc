/*
 * Gives the local time of day from the realtime clock, its nanoseconds cut down to hundredths:
 * 987,654,321 becomes 98.
 */
#include <ctime>

#include "platform/clock.h"

namespace quorvane {

TimeOfDay SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec,
                   static_cast<int>(now.tv_nsec / 10'000'000)};
}

}  // namespace quorvane
