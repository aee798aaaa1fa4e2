#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/fake_display.h"
#include "platform/fake_keyboard.h"
#include "platform/fake_printer.h"
#include "shell/context.h"

namespace quorvane {

// A whole program context on the fakes, for tests.
struct FakeContext {
  FakeDisplay display;
  Console console{display};
  FakeKeyboard keyboard;
  FixedClock clock{TimeOfDay{}};
  FakePrinter printer;
  Context context{console, keyboard, clock, printer};
};

}  // namespace quorvane
