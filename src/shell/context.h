#pragma once

#include <cstdint>
#include <string>

#include "numbers/coefficients.h"
#include "numbers/random.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace quorvane {

// Everything one run of the program shares: the platform it runs on and the values
// the screens and worksheets hand each other. A test builds its own.
struct Context {
  Context(Console& console, Keyboard& keyboard, Clock& clock, Printer& printer)
      : console(console), keyboard(keyboard), clock(clock), printer(printer) {}

  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Printer& printer;

  std::string Blanks40;
  std::string EscapeKey;
  std::string OutputDevice;
  // 0 while the main menu waits; then 1 linear, 2 quadratic, 3 systems, 4 quit.
  std::int16_t WorksheetKind = 0;
  std::string MenuSideBar;
  float RootMenuOffset = 0;
  float RootMenuWidth = 0;
  // The root kind chosen in the current worksheet's submenu.
  std::int16_t RootKind = 0;
  // Printed on every page of the current worksheet and its answer key.
  std::string SheetNumber;
  RandomGenerator random;
  QuadraticCoefficients quad;
};

}  // namespace quorvane
