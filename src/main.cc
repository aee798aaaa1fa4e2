/*
 * Starts the program on a terminal and turns failures into a message and an exit status: 2 without
 * a terminal, 1 after an exception.
 */
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/curses_terminal.h"
#include "shell/context.h"
#include "shell/program.h"

int main() {
  using namespace quorvane;
  if (!isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "quorvane: standard input is not a terminal; run it in one\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  try {
    CursesTerminal terminal;
    Console console(terminal);
    SystemClock clock;
    Context context(console, terminal, clock);
    try {
      ProgramStart(context, WorksheetRunners{});
    } catch (const std::exception& error) {
      // The screen is restored before the message is written, while the terminal object still
      // exists; the outer handler covers failures in setting up.
      terminal.Restore();
      std::fprintf(stderr, "quorvane: %s\n", error.what());
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane: %s\n", error.what());
    return 1;
  }
  return 0;
}
