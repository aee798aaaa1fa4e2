#include "output/sheet_framing.h"

#include "numbers/number_text.h"

namespace quorvane {

std::string SheetNumberText(std::int16_t drawn) {
  std::string text = SingleText(drawn);
  text.resize(4, ' ');
  return text;
}

std::string DrawSheetNumber(RandomGenerator& random) { return SheetNumberText(random.RandomInt(1000)); }

void PrintBlankLines(PrintStream& printer, std::int16_t count) {
  for (int line = 0; line < count; ++line) printer.EndLine();
}

void PrintSheetHeading(PrintStream& printer, const std::string& title, const std::string& date_line,
                       const std::string& sheet_number) {
  PrintBlankLines(printer, 3);
  printer.Text(title).NextZone().Text("SHEET # ").Text(sheet_number).EndLine();
  printer.EndLine();
  printer.Text(date_line).EndLine();
  PrintBlankLines(printer, 4);
}

void PrintSheetTitle(PrintStream& printer, const std::string& title, const std::string& sheet_number) {
  printer.Text(title).NextZone().Text("SHEET # ").Text(sheet_number).EndLine();
  PrintBlankLines(printer, 4);
}

}  // namespace quorvane
