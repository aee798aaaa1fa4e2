#include "pages/printed_pages.h"

#include <array>
#include <optional>

#include "platform/cp437.h"

namespace quorvane {
namespace {

constexpr int kColumns = 80;
constexpr char kEscape = '\x1B';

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

enum class SymbolSet { kRoman8, kPc8 };

char32_t CharacterOf(unsigned char byte, SymbolSet set) {
  if (byte >= 0x20 && byte < 0x7F) return byte;
  if (byte < 0x80) return 0;
  if (set == SymbolSet::kPc8) return Cp437ToUnicode(byte);
  return byte >= 0xA0 ? kRoman8FromA0[byte - 0xA0] : 0;
}

class PagePrinter {
 public:
  void Put(char32_t character) {
    if (column_ >= kColumns) NewLine();
    std::u32string& line = Line();
    if (line.size() <= static_cast<std::size_t>(column_)) line.resize(column_ + 1, U' ');
    line[column_++] = character;
    printed_ |= character != U' ';
  }
  void CarriageReturn() { column_ = 0; }
  void NewLine() {
    ++row_;
    column_ = 0;
  }
  void LineFeed() { ++row_; }
  void FormFeed() {
    Line();
    pages_.push_back(std::move(page_));
    page_.clear();
    row_ = 0;
    printed_ = false;
  }
  std::vector<PrintedPage> Finish() {
    if (printed_) FormFeed();
    return std::move(pages_);
  }

 private:
  std::u32string& Line() {
    if (page_.size() <= static_cast<std::size_t>(row_)) page_.resize(row_ + 1);
    return page_[row_];
  }

  std::vector<PrintedPage> pages_;
  PrintedPage page_;
  int row_ = 0;
  int column_ = 0;
  bool printed_ = false;
};

// An escape sequence from `at` (the byte after ESC): PCL's two-character form, or a
// parameterised one (ESC, a character from ! to /, an optional group character, then
// values each ended by a parameter character, the last in upper case). Returns where it
// ends and the symbol set it selects, if it is one of the two.
std::size_t SkipEscape(std::string_view job, std::size_t at, std::optional<SymbolSet>& selected) {
  if (at >= job.size()) return at;
  const char first = job[at++];
  if (first < '!' || first > '/') return at;
  if (at < job.size() && job[at] >= '`' && job[at] <= '~') ++at;
  const std::size_t values = at;
  while (at < job.size()) {
    const char c = job[at++];
    if (c >= '@' && c <= '^') {
      const std::string_view command = job.substr(values - 1, at - values + 1);
      if (command == "(10U") selected = SymbolSet::kPc8;
      if (command == "(8U") selected = SymbolSet::kRoman8;
      break;
    }
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || (c >= '`' && c <= '~'))) break;
  }
  return at;
}

}  // namespace

std::vector<PrintedPage> ReadPrintedPages(std::string_view job) {
  PagePrinter printer;
  SymbolSet set = SymbolSet::kRoman8;
  for (std::size_t at = 0; at < job.size();) {
    const char byte = job[at++];
    switch (byte) {
      case '\r':
        printer.CarriageReturn();
        break;
      case '\n':
        printer.LineFeed();
        break;
      case '\f':
        printer.FormFeed();
        break;
      case kEscape: {
        std::optional<SymbolSet> selected;
        at = SkipEscape(job, at, selected);
        if (selected) set = *selected;
        break;
      }
      default:
        if (const char32_t character = CharacterOf(static_cast<unsigned char>(byte), set)) printer.Put(character);
    }
  }
  return printer.Finish();
}

}  // namespace quorvane
