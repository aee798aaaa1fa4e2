/*
 * Turns the bytes of a print job into pages of Unicode text and finds a name for the job in them.
 * Each byte either moves the print position, goes on with an escape sequence or becomes a
 * character in the current page, which goes to the sink when it is full or ejected. The position,
 * symbol set and unfinished escape sequence live in the reader, so a job may be cut at any byte.
 * Finish has to follow the last Read, or trailing text without a form feed is lost. JobTitle looks
 * at finished pages and keeps the first title and sheet number it meets.
 */
#include "pages/printed_pages.h"

#include <array>

#include "platform/cp437.h"

namespace quorvane {
namespace {

constexpr char kEscapeByte = '\x1B';
// Longer than either symbol-set command, so a longer sequence never matches one.
constexpr std::size_t kLongestCommandKept = 8;

// HP Roman-8 from 160 on; 0 where it draws nothing. Bytes 128 to 159 draw nothing.
constexpr std::array<char32_t, 96> kRoman8FromA0 = {
    0x00A0, 0x00C0, 0x00C2, 0x00C8, 0x00CA, 0x00CB, 0x00CE, 0x00CF,
    0x00B4, 0x02CB, 0x02C6, 0x00A8, 0x02DC, 0x00D9, 0x00DB, 0x20A4,
    0x00AF, 0x00DD, 0x00FD, 0x00B0, 0x00C7, 0x00E7, 0x00D1, 0x00F1,
    0x00A1, 0x00BF, 0x00A4, 0x00A3, 0x00A5, 0x00A7, 0x0192, 0x00A2,
    0x00E2, 0x00EA, 0x00F4, 0x00FB, 0x00E1, 0x00E9, 0x00F3, 0x00FA,
    0x00E0, 0x00E8, 0x00F2, 0x00F9, 0x00E4, 0x00EB, 0x00F6, 0x00FC,
    0x00C5, 0x00EE, 0x00D8, 0x00C6, 0x00E5, 0x00ED, 0x00F8, 0x00E6,
    0x00C4, 0x00EC, 0x00D6, 0x00DC, 0x00C9, 0x00EF, 0x00DF, 0x00D4,
    0x00C1, 0x00C3, 0x00E3, 0x00D0, 0x00F0, 0x00CD, 0x00CC, 0x00D3,
    0x00D2, 0x00D5, 0x00F5, 0x0160, 0x0161, 0x00DA, 0x0178, 0x00FF,
    0x00DE, 0x00FE, 0x00B7, 0x00B5, 0x00B6, 0x00BE, 0x2014, 0x00BC,
    0x00BD, 0x00AA, 0x00BA, 0x00AB, 0x25A0, 0x00BB, 0x00B1, 0x0000,
};

bool IsGroupCharacter(char c) { return c >= '`' && c <= '~'; }
// Lower-case letters count as values because they end one value and let another follow, as x does
// in "*p100x200Y".
bool IsValueCharacter(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || IsGroupCharacter(c); }
bool IsTerminator(char c) { return c >= '@' && c <= '^'; }

}  // namespace

void PrintedPageReader::Read(std::string_view bytes) {
  for (const char byte : bytes) {
    // Inside a sequence even a line feed or form feed goes to ReadEscaped and does not move the
    // paper.
    if (escape_ != Escape::kNone) {
      ReadEscaped(byte);
      continue;
    }
    switch (byte) {
      case '\r':
        // What the line already holds stays, and later characters replace it one by one.
        column_ = 0;
        break;
      case '\n':
        NextLine();
        break;
      case '\f':
        Eject();
        break;
      case kEscapeByte:
        escape_ = Escape::kStarted;
        command_.clear();
        break;
      default: {
        // A plain char may be signed, which would make high bytes negative and break the
        // comparisons and the table index.
        const auto code = static_cast<unsigned char>(byte);
        char32_t character = 0;
        // Other control bytes and 0x7F leave `character` at 0 and are dropped without moving the
        // column.
        if (code >= 0x20 && code < 0x7F) {
          character = code;
        } else if (code >= 0x80) {
          character = set_ == SymbolSet::kPc8 ? Cp437ToUnicode(code) : code >= 0xA0 ? kRoman8FromA0[code - 0xA0] : 0;
        }
        if (character != 0) Put(character);
      }
    }
  }
}

// PCL's two-character form (ESC and one character outside ! to /), or a parameterised
// one: ESC, a character from ! to /, an optional group character, then values each ended
// by a parameter character, the last in upper case. A byte that fits neither ends the
// sequence and is swallowed with it.
void PrintedPageReader::ReadEscaped(char byte) {
  // Bytes past the limit are still consumed but not stored, so an endless sequence takes no more
  // memory.
  if (command_.size() < kLongestCommandKept) command_ += byte;
  switch (escape_) {
    case Escape::kStarted:
      escape_ = byte >= '!' && byte <= '/' ? Escape::kIntroduced : Escape::kNone;
      return;
    case Escape::kIntroduced:
      // The state moves on before the byte is looked at. In "(10U" the 1 is no group character, so
      // it falls through and is read as the first value.
      escape_ = Escape::kValues;
      if (IsGroupCharacter(byte)) return;
      [[fallthrough]];
    case Escape::kValues:
      if (IsTerminator(byte)) {
        escape_ = Escape::kNone;
        // The choice lasts until the next such command, over page ends too; characters already
        // placed keep their meaning.
        if (command_ == "(10U") set_ = SymbolSet::kPc8;
        if (command_ == "(8U") set_ = SymbolSet::kRoman8;
      } else if (!IsValueCharacter(byte)) {
        escape_ = Escape::kNone;
      }
      return;
    case Escape::kNone:
      return;
  }
}

void PrintedPageReader::Put(char32_t character) {
  // The wrap waits for the 81st character, so a line of exactly 80 followed by a line feed takes
  // one row, not two.
  if (column_ >= kPrintedColumns) {
    NextLine();
    column_ = 0;
  }
  // Fetched after the wrap, because NextLine can change the row and clear the page.
  std::u32string& line = Line();
  // Columns skipped by a line feed without a carriage return are filled with blanks.
  if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1, U' ');
  line[column_++] = character;
  printed_ |= character != U' ';
}

// The column is left alone. A full form is handed on even if it is blank, and it may hold fewer
// than 66 lines, since rows exist up to the last one written.
void PrintedPageReader::NextLine() {
  if (++row_ < kFormLines) return;
  sink_(page_);
  page_.clear();
  row_ = 0;
  printed_ = false;
}

void PrintedPageReader::Eject() {
  // Makes the page reach the current row, so a page ejected at once holds one empty line.
  Line();
  sink_(page_);
  page_.clear();
  row_ = 0;
  printed_ = false;
}

void PrintedPageReader::Finish() {
  // Eject clears `printed_`, so a second call hands on nothing more.
  if (printed_) Eject();
}

std::u32string& PrintedPageReader::Line() {
  // The reference returned holds until the page next grows or is cleared.
  if (page_.size() <= static_cast<std::size_t>(row_)) page_.resize(row_ + 1);
  return page_[row_];
}

std::vector<PrintedPage> ReadPrintedPages(std::string_view job) {
  std::vector<PrintedPage> pages;
  // The page is copied, as the reader clears its own after the sink returns.
  PrintedPageReader reader([&pages](const PrintedPage& page) { pages.push_back(page); });
  reader.Read(job);
  reader.Finish();
  return pages;
}

namespace {

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// The digits after "SHEET # " and its blanks, or nothing.
std::string SheetOf(std::string_view text) {
  if (!StartsWith(text, "SHEET # ")) return "";
  const std::size_t start = text.find_first_not_of(' ', 8);
  if (start == std::string_view::npos) return "";
  // In "SHEET #  932 - LEVEL: 3" the digits run from 9 to 12, giving "932". Where no digit
  // follows, the result is empty.
  const std::size_t end = text.find_first_not_of("0123456789", start);
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

bool IsTitleLine(std::string_view text, std::string_view name) {
  if (!StartsWith(text, name)) return false;
  // A caption with a digit or "#" in it fails, which keeps out continuation headings that carry
  // the sheet's number.
  const std::string_view rest = text.substr(name.size());
  // The caption may be followed by another, as " - SOLUTIONS" follows it on worked
  // solutions.
  return rest.empty() || (StartsWith(rest, " - ") && rest.size() > 3 &&
                          rest.substr(3).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ -") == std::string_view::npos);
}

bool IsWorksheetTitle(std::string_view text) {
  for (std::string_view kind : {"LINEAR EQUATIONS", "QUADRATIC EQUATIONS", "SYSTEMS OF EQUATIONS"}) {
    // None of the three names begins another, so the first match can decide.
    if (StartsWith(text, kind)) return IsTitleLine(text, kind);
  }
  return false;
}

void JobTitle::See(const PrintedPage& page) {
  for (const std::u32string& line : page) {
    // Title and sheet are looked for separately and may come from different pages; once both are
    // known the rest is skipped.
    if (!title_.empty() && !sheet_.empty()) return;
    std::string text = Utf8(line);
    // On a blank line the search gives npos, and npos + 1 is 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));  // a centred title too
    if (title_.empty() && IsWorksheetTitle(text)) title_ = text;
    if (sheet_.empty()) sheet_ = SheetOf(text);
  }
}

std::string JobTitle::Text() const {
  // A sheet number without a title is not shown.
  if (title_.empty()) return "Quorvane print job";
  return sheet_.empty() ? title_ : title_ + ", sheet " + sheet_;
}

}  // namespace quorvane
