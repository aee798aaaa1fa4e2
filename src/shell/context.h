#pragma once

#include "numbers/random.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace quorvane {

// Everything one run of the program shares: the platform it runs on and the generator,
// whose state goes on from one worksheet to the next. A test builds its own.
struct Context {
  Context(Console& console, Keyboard& keyboard, Clock& clock, Printer& printer)
      : console(console), keyboard(keyboard), clock(clock), printer(printer) {}

  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Printer& printer;

  RandomGenerator random;
};

}  // namespace quorvane
