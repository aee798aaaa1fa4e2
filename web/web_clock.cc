/*
 * Has the page fill four integers, hours first, for each TimeOfDay.
 */
#include "web_clock.h"

#include "web_imports.h"

namespace quorvane {

TimeOfDay WebClock::Now() {
  int parts[4] = {};
  quorvane_time_of_day(parts);
  return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace quorvane
