#include <emscripten/emscripten.h>

#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "check/check_sheet.h"
#include "class/class_options.h"
#include "class/class_set.h"
#include "linear/linear_worksheet.h"
#include "platform/batched_display.h"
#include "platform/console.h"
#include "platform/time_of_day_text.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/context.h"
#include "shell/program.h"
#include "systems/systems_worksheet.h"
#include "web_clock.h"
#include "web_printer.h"
#include "web_terminal.h"

// The program on the page: each run is a new start of the terminal program, on the same
// terminal; the page keeps the files of every run. As in the terminal, the screen is
// drawn once a key is awaited, a pause starts or bytes are printed.
int main() {
  using namespace quorvane;
  WebTerminal terminal;
  BatchedDisplay screen(terminal);
  ShownBeforeKeys keyboard(terminal, screen);
  WebClock clock;
  WebPrinter web_printer;
  ShownBeforePrinting printer(web_printer, screen);
  WorksheetRunners worksheets;
  worksheets.linear = LinearWorksheet;
  worksheets.quadratic = QuadraticWorksheet;
  worksheets.systems = SystemsWorksheet;
  for (;;) {
    std::string failure;
    {
      Console console(screen);
      Context context(console, keyboard, clock, printer);
      try {
        ProgramStart(context, worksheets);
      } catch (const RunInterrupted&) {
      } catch (const std::exception& error) {
        failure = error.what();
      }
      // The last screen stays: whatever the run left unshown is drawn while its console lives.
      screen.Flush();
    }
    terminal.AwaitStartAgain(failure);
  }
}

namespace {

// The sheet of the code the check view opened last, for its verdicts.
std::optional<quorvane::CheckSheet> checked_sheet;

}  // namespace

// The check view of a typed code as JSON (quorvane::CheckSheetJson), or {"failure":
// "This code has a typo"} or why its sheet could not be made.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_check_sheet(const char* code) {
  using namespace quorvane;
  static std::string json;
  const std::optional<CheckChoices> choices = ReadCheckCode(code);
  try {
    if (!choices) throw std::runtime_error(kCodeTypo);
    checked_sheet = RebuildCheckSheet(*choices);
    json = CheckSheetJson(*checked_sheet);
  } catch (const std::exception& error) {
    checked_sheet.reset();
    json = "{\"failure\":" + VerdictJson({VerdictKind::kUnreadable, error.what()}) + "}";
  }
  return json.c_str();
}

// The verdict (quorvane::VerdictJson) on the answer typed for problem `number` of the sheet
// opened last.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_check_verdict(int number, const char* typed) {
  using namespace quorvane;
  static std::string json;
  if (!checked_sheet || number < 1 || number > static_cast<int>(checked_sheet->problems.size())) {
    json = VerdictJson({VerdictKind::kUnreadable, "Unreadable: no such problem"});
  } else {
    json = VerdictJson(JudgeAnswer(typed, checked_sheet->problems[static_cast<std::size_t>(number - 1)].answer));
  }
  return json.c_str();
}

// Why the class-set form's value for `option` is refused, as its field's message says it
// after the field's name, or "". The form's choices come as quorvane-class's arguments,
// each ended by a NUL; the name is also one a browser saves its files under.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_class_problem(const char* arguments, int length,
                                                                   const char* option) {
  using namespace quorvane;
  static std::string problem;
  try {
    const GivenOptions given =
        ReadGivenOptions(NulEndedWords(std::string_view(arguments, static_cast<std::size_t>(length))));
    const auto name = given.find("--out");
    problem = std::string_view(option) == "--out" && name != given.end() ? DownloadNameProblem(name->second) : "";
    if (problem.empty()) problem = ClassChoiceProblem(given, option);
  } catch (const UsageError& error) {
    problem = error.what();
  }
  return problem.c_str();
}

// The seed of a set made without one: the program's clock now, as the seed field shows one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_seed_now() {
  static std::string text;
  text = quorvane::TimeText(quorvane::WebClock().Now());
  return text.c_str();
}

// The ANSI colour of each console colour 0 to 7, as JSON: for the page's border, and for
// tests that read xterm.js's cells as console colours.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_ansi_of_console_colors() {
  static std::string json;
  json.clear();
  for (const int ansi : quorvane::kAnsiOfConsoleColor) json += (json.empty() ? "[" : ",") + std::to_string(ansi);
  json += "]";
  return json.c_str();
}

namespace {

// A menu item as the page's choices word it: "Linear Equations" is "Linear equations".
std::string SentenceCase(std::string_view words) {
  std::string text(words);
  for (std::size_t i = 1; i < text.size(); ++i) {
    text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  return text;
}

}  // namespace

// What the class-set form offers, as JSON: {"worksheets": [{"name": "linear", "title":
// "Linear equations", "kinds": ["whole", ...], "levels": 5}, ...], "decimalSystems": 3,
// "problems": [2, 100], "versions": [1, 999]}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvane_class_choices() {
  using namespace quorvane;
  static std::string json;
  json = "{\"worksheets\":[";
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    json += &worksheet == kWorksheets.data() ? "{" : ",{";
    json += "\"name\":\"" + std::string(worksheet.name) + "\",\"title\":\"" + SentenceCase(worksheet.menu_item) +
            "\",\"kinds\":[";
    for (const RootKindDescriptor& kind : worksheet.kinds) {
      json += std::string(&kind == worksheet.kinds.data() ? "\"" : ",\"") + std::string(kind.name) + "\"";
    }
    json += "],\"levels\":" + std::to_string(worksheet.levels) + "}";
  }
  json += "],\"decimalSystems\":" + std::to_string(kDecimalSystems) + ",\"problems\":[" +
          std::to_string(kFewestProblems) + "," + std::to_string(kMostProblems) + "],\"versions\":[1," +
          std::to_string(kMostVersions) + "]}";
  return json.c_str();
}
