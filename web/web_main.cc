#include <exception>
#include <string>

#include "linear/linear_worksheet.h"
#include "platform/console.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/context.h"
#include "shell/program.h"
#include "systems/systems_worksheet.h"
#include "web_clock.h"
#include "web_printer.h"
#include "web_terminal.h"

// The program on the page: each run is a new start of the terminal program, on the same
// terminal; the page keeps the files of every run.
int main() {
  using namespace quorvane;
  WebTerminal terminal;
  WebClock clock;
  WebPrinter printer;
  WorksheetRunners worksheets;
  worksheets.linear = LinearWorksheet;
  worksheets.quadratic = QuadraticWorksheet;
  worksheets.systems = SystemsWorksheet;
  for (;;) {
    std::string failure;
    {
      Console console(terminal);
      Context context(console, terminal, clock, printer);
      try {
        ProgramStart(context, worksheets);
      } catch (const RunInterrupted&) {
      } catch (const std::exception& error) {
        failure = error.what();
      }
    }
    terminal.AwaitStartAgain(failure);
  }
}
