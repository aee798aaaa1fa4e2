// The terminal build's screen after given keys, for the browser tests to compare the
// page with: the program runs on the fakes at a fixed time of day until the keys run
// out, then the grid is printed as JSON (text as Unicode, console colours, bells, the
// pauses and whether a key ended each).
//   quorvane_screen_dump HH:MM:SS.CC KEY...    (each KEY a key code: 13 is Enter)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "linear/linear_worksheet.h"
#include "platform/cp437.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/fake_context.h"
#include "shell/program.h"
#include "systems/systems_worksheet.h"

namespace {

std::string JsonString(const std::string& utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvane;
  TimeOfDay time;
  if (argc < 2 || std::sscanf(argv[1], "%d:%d:%d.%d", &time.hours, &time.minutes, &time.seconds,
                              &time.hundredths) != 4) {
    std::fprintf(stderr, "usage: quorvane_screen_dump HH:MM:SS.CC KEY...\n");
    return 2;
  }
  FakeContext fake;
  fake.clock.Set(time);
  for (int i = 2; i < argc; ++i) fake.keyboard.Press(std::atoi(argv[i]));
  WorksheetRunners worksheets;
  worksheets.linear = LinearWorksheet;
  worksheets.quadratic = QuadraticWorksheet;
  worksheets.systems = SystemsWorksheet;
  try {
    ProgramStart(fake.context, worksheets);
  } catch (const KeyScriptExhausted&) {
  }
  const Console& console = fake.console;
  std::string rows, foreground, background;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::u32string text;
    std::string fg, bg;
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = console.CellAt(row, column);
      text += Cp437ToUnicode(cell.character);
      fg += (column > 1 ? "," : "") + std::to_string(cell.foreground);
      bg += (column > 1 ? "," : "") + std::to_string(cell.background & 7);
    }
    const char* separator = row > 1 ? "," : "";
    rows += separator + JsonString(Utf8(text));
    foreground += separator + ("[" + fg + "]");
    background += separator + ("[" + bg + "]");
  }
  std::string pauses;
  for (const FakeKeyboard::PauseRecord& pause : fake.keyboard.pauses()) {
    pauses += std::string(pauses.empty() ? "" : ",") + "{\"seconds\":" + std::to_string(pause.seconds) +
              ",\"endedByKey\":" + (pause.ended_by_key ? "true" : "false") + "}";
  }
  std::printf("{\"rows\":[%s],\"foreground\":[%s],\"background\":[%s],\"border\":%d,\"bells\":%d,"
              "\"cursor\":{\"row\":%d,\"column\":%d,\"shown\":%s},\"pauses\":[%s]}\n",
              rows.c_str(), foreground.c_str(), background.c_str(), console.border_color() & 7,
              fake.display.bells(), console.cursor_row(), console.cursor_column(),
              console.cursor_shown() ? "true" : "false", pauses.c_str());
  return 0;
}
