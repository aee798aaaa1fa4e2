/*
 * Writes the lines that frame a job's pages to a PrintStream: headings, problem numbers and the
 * closing sequence. The sheet number is turned into text first, and the headings take that
 * finished text, so pages given the same string agree. Key and solutions headings share one
 * centred block and differ in what follows it. Headings are left unflushed here;
 * PrintClosingSequence flushes, so it belongs last in a job.
 */
#include "output/sheet_framing.h"

#include <array>
#include <cmath>
#include <cstring>

#include "numbers/number_text.h"
#include "output/worksheet_descriptor.h"

namespace quorvane {

// resize both pads and cuts. SingleText supplies a leading blank, so 999 just fills the four
// places, while 1000 loses its last digit and prints like 100.
std::string SheetNumberText(std::int16_t drawn) {
  std::string text = SingleText(drawn);
  text.resize(4, ' ');
  return text;
}

std::string DrawSheetNumber(RandomGenerator& random) { return SheetNumberText(random.RandomInt(1000)); }

// A zero or negative count prints nothing, since the loop compares before its first line.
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

namespace {

// The problem numbers of a sheet, "1." to "100.", each the number text and a point, held
// as the characters of a word.
class ProblemNumbers {
 public:
  // Each text is at most the four bytes of "100.", which fits the eight-byte word. Entry 0 keeps
  // its zero length, so problem numbers index the array directly.
  ProblemNumbers() {
    for (int problem = 1; problem <= kMostProblems; ++problem) {
      const std::string text = NumberText(static_cast<float>(problem)) + ".";
      std::memcpy(&numbers_[problem].characters, text.data(), text.size());
      numbers_[problem].length = text.size();
    }
  }
  void AppendTo(TextBuffer& out, int problem) const {
    // at() throws std::out_of_range for a problem above kMostProblems or below 0.
    const Number& number = numbers_.at(problem);
    out.AppendWord(number.characters, number.length);
  }

 private:
  struct Number {
    std::uint64_t characters = 0;
    std::size_t length = 0;
  };
  std::array<Number, kMostProblems + 1> numbers_;
};

constexpr std::string_view kRule =
    "================================================================================";
static_assert(kRule.size() == PrintStream::kLineWidth);

// Leaves the line open, so the caller must end it. The level goes straight into the line buffer,
// after the text already put there.
void PrintSheetAndLevel(PrintStream& printer, const std::string& sheet_number, std::int16_t level) {
  printer.Text("SHEET # ").Text(sheet_number).Text(" - LEVEL:");
  AppendIntegerText(printer.line_buffer(), level);
}

}  // namespace

void AppendProblemNumber(TextBuffer& out, int problem) {
  // Built on the first call and only read afterwards, so later calls copy a ready text instead of
  // formatting a number.
  static const ProblemNumbers numbers;
  numbers.AppendTo(out, problem);
}

void PrintWorksheetHeading(PrintStream& printer, const std::string& title, const std::string& sheet_number,
                           std::int16_t level) {
  printer.Blanks(39).EndLine();
  printer.EndLine();
  printer.Text(kDateLine).EndLine();
  printer.EndLine();
  printer.EndLine();
  printer.Text(title).EndLine();
  PrintSheetAndLevel(printer, sheet_number, level);
  printer.EndLine();
  printer.Text(kRule).EndLine();
}

namespace {

// nearbyint follows the current rounding mode, by default to nearest. For 16 problems the shares
// 14.4, 12.8, 11.2 and 9.6 become 14, 13, 11 and 10. An even count never puts these shares on a
// half.
std::int16_t CorrectAnswersFor(int count, float share) {
  return static_cast<std::int16_t>(std::nearbyint(static_cast<float>(count) * share));
}

void PrintCentredTitleAndSheet(PrintStream& printer, const std::string& title, const std::string& sheet_number,
                               std::optional<std::int16_t> level) {
  PrintBlankLines(printer, 4);
  // Half the title's length is taken off the middle column: 24 characters give Tab(28). An odd
  // length is halved downwards, so 25 gives 28 too.
  printer.Tab(40 - static_cast<int>(title.size()) / 2).Text(title).EndLine();
  printer.EndLine();
  if (level) {
    PrintSheetAndLevel(printer, sheet_number, *level);
  } else {
    printer.Text("SHEET # ").Text(sheet_number);
  }
  // The first line end closes the sheet number's line in either branch; the second leaves a blank
  // line.
  printer.EndLine();
  printer.EndLine();
}

}  // namespace

void PrintKeyHeading(PrintStream& printer, const std::string& key_title, const std::string& sheet_number, int count,
                     std::optional<std::int16_t> level) {
  PrintCentredTitleAndSheet(printer, key_title, sheet_number, level);
  printer.Tab(19).Text("A =").Number(CorrectAnswersFor(count, 0.9f));
  printer.Text("   B =").Number(CorrectAnswersFor(count, 0.8f));
  printer.Text("   C =").Number(CorrectAnswersFor(count, 0.7f));
  printer.Text("   D =").Number(CorrectAnswersFor(count, 0.6f)).EndLine();
  printer.Text(kRule).EndLine();
  printer.EndLine();
}

void PrintSolutionsHeading(PrintStream& printer, const std::string& title, const std::string& sheet_number,
                           std::optional<std::int16_t> level) {
  PrintCentredTitleAndSheet(printer, title, sheet_number, level);
  printer.Text(kRule).EndLine();
  printer.EndLine();
}

void PrintClosingSequence(PrintStream& printer, const char* symbol_set_command) {
  // The form feed comes before the command, so the last page is ejected before the symbol set
  // changes.
  printer.FormFeed();
  printer.Text(symbol_set_command).EndLine();
  printer.Flush();
}

}  // namespace quorvane
