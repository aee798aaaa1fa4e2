#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// One printed page: its lines as Unicode text, column 1 first.
using PrintedPage = std::vector<std::u32string>;

// A printed line holds 80 columns; a form (one sheet of continuous paper, 11 inches at
// 6 lines an inch) 66 lines.
inline constexpr int kPrintedColumns = 80;
inline constexpr int kFormLines = 66;

// Reads a print job as a line printer does, piece by piece as the bytes come, and hands
// on each page as it is ejected, so no more than one page is ever held. Carriage return
// goes back to column 1, line feed to the next line, form feed ejects the page (two in a
// row eject an empty one; what follows the last makes a page only if it prints
// something). ESC ( 1 0 U selects PC-8 (code page 437) and ESC ( 8 U Roman-8, the
// printer's start-up set, for bytes 128 to 255; other escape sequences are skipped, also
// when split between pieces. A line longer than 80 columns wraps, and a line feed past
// the form's last line goes on at the top of the next page, as on continuous paper.
class PrintedPageReader {
 public:
  using PageSink = std::function<void(const PrintedPage&)>;
  explicit PrintedPageReader(PageSink sink) : sink_(std::move(sink)) {}

  void Read(std::string_view bytes);
  // Ends the job: hands on its last page if it prints something.
  void Finish();

 private:
  enum class SymbolSet { kRoman8, kPc8 };
  // Where the reader is inside an escape sequence.
  enum class Escape { kNone, kStarted, kIntroduced, kValues };

  void ReadEscaped(char byte);
  void Put(char32_t character);
  void NextLine();
  void Eject();
  std::u32string& Line();

  PageSink sink_;
  PrintedPage page_;
  int row_ = 0;
  int column_ = 0;
  bool printed_ = false;
  SymbolSet set_ = SymbolSet::kRoman8;
  Escape escape_ = Escape::kNone;
  std::string command_;  // the escape sequence so far, after ESC
};

// The whole job's pages at once, for jobs already in memory.
std::vector<PrintedPage> ReadPrintedPages(std::string_view job);

// `name` alone or followed by " - " and a caption of capitals and blanks: a title line,
// trimmed, such as "ANSWER KEY - DECIMAL ROOTS"; not the heading that repeats it with the
// sheet's number.
bool IsTitleLine(std::string_view text, std::string_view name);

// "LINEAR EQUATIONS", "QUADRATIC EQUATIONS" or "SYSTEMS OF EQUATIONS" as a title line: a
// worksheet's title line, trimmed.
bool IsWorksheetTitle(std::string_view text);

// "LINEAR EQUATIONS - WHOLE ROOTS, sheet 537", from the job's first title and sheet
// lines, seen page by page.
class JobTitle {
 public:
  void See(const PrintedPage& page);
  // "Quorvane print job" when the pages name no worksheet.
  std::string Text() const;

 private:
  std::string title_;
  std::string sheet_;
};

}  // namespace quorvane
