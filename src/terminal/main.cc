#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "check/check_mark.h"
#include "linear/linear_worksheet.h"
#include "pdf/system_paper.h"
#include "platform/batched_display.h"
#include "platform/clock.h"
#include "quadratic/quadratic_worksheet.h"
#include "platform/console.h"
#include "terminal/command_line.h"
#include "terminal/curses_terminal.h"
#include "terminal/device_printer.h"
#include "shell/context.h"
#include "shell/program.h"
#include "systems/systems_worksheet.h"

namespace {

std::optional<std::string> Lpt1Setting() {
  const char* setting = std::getenv("LPT1");
  return setting == nullptr ? std::nullopt : std::optional<std::string>(setting);
}

// QUORVANE_LARGE_PRINT=1 sets every job in large print too.
bool LargePrintWanted() {
  const char* setting = std::getenv("QUORVANE_LARGE_PRINT");
  return setting != nullptr && std::string_view(setting) == "1";
}

// QUORVANE_CHECK_URL: the check page's address for the QR code beside each worksheet's
// check code; empty where it is not set, or set empty.
std::string CheckUrl() {
  const char* url = std::getenv("QUORVANE_CHECK_URL");
  return url == nullptr ? "" : url;
}

// Why the check page's address cannot be used, or nothing.
std::optional<std::string> CheckUrlRefusal() {
  const std::string url = CheckUrl();
  if (url.empty()) return std::nullopt;
  const std::string problem = quorvane::CheckUrlProblem(url);
  if (problem.empty()) return std::nullopt;
  return "QUORVANE_CHECK_URL: '" + url + "': " + problem;
}

// The quorvane-pdf installed or built with this program, beside it.
std::filesystem::path PdfTool() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quorvane-pdf"; }

// Below the last screen, where every job of the run went.
void PrintJobSummary(const quorvane::DevicePrinter& printer) {
  for (const std::string& line : printer.summary()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvane;
  if (const std::optional<CommandLineAnswer> answer = AnswerCommandLine(argc, argv)) {
    return DeliverAnswer(*answer, stdout, stderr);
  }
  std::setlocale(LC_ALL, "");
  std::optional<std::string> refusal = CursesTerminal::Refusal();
  // The PDFs are set by quorvane-pdf once a job is printed: too late to say the paper is wrong.
  if (!refusal) refusal = SystemPaperRefusal();
  if (!refusal) refusal = CheckUrlRefusal();
  if (refusal) {
    std::fprintf(stderr, "quorvane: %s\n", refusal->c_str());
    return 2;
  }
  try {
    CursesTerminal terminal;
    BatchedDisplay screen(terminal);
    Console console(screen);
    ShownBeforeKeys keyboard(terminal, screen);
    SystemClock clock;
    const std::optional<std::string> lpt1 = Lpt1Setting();
    DevicePrinter printer(lpt1, std::filesystem::current_path(), PdfTool(), kDeviceWaitLimit, LargePrintWanted(),
                          CheckUrl());
    ShownBeforePrinting shown_printer(printer, screen);
    Context context(console, keyboard, clock, shown_printer);
    try {
      WorksheetRunners worksheets;
      worksheets.linear = LinearWorksheet;
      worksheets.quadratic = QuadraticWorksheet;
      worksheets.systems = SystemsWorksheet;
      ProgramStart(context, worksheets);
      screen.Flush();
    } catch (const std::exception& error) {
      // The message goes below the last screen, once the terminal is the shell's again.
      terminal.Restore();
      PrintJobSummary(printer);
      std::fprintf(stderr, "quorvane: %s\n", error.what());
      return 1;
    }
    terminal.Restore();
    PrintJobSummary(printer);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane: %s\n", error.what());
    return 1;
  }
  return 0;
}
