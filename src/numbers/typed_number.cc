/*
 * Reads a number at the cursor and turns the typed text into a single. Each entry is collected and
 * echoed key by key, its shape is checked and rewritten, and the result goes to from_chars. A
 * refused entry is blanked, a message is shown beside its row, and reading starts again at the
 * same place. The screen position is taken once, when the field is built, so the cursor must
 * already stand where the entry begins.
 */
#include "numbers/typed_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

namespace quorvane {
namespace {

constexpr std::size_t kLongestEntry = 255;
constexpr std::string_view kRedoMessage = "Redo from start";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the shape of a number and rewrites it in the form from_chars reads.
std::optional<std::string> NormalisedNumber(std::string_view entry) {
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < entry.size() && entry[i] == ' ') ++i;
  };
  skip_blanks();
  std::string number;
  if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) {
    // from_chars takes no leading plus sign, so a plus is dropped and a minus kept.
    if (entry[i] == '-') number += '-';
    ++i;
  }
  int digits = 0;
  bool point = false;
  for (; i < entry.size(); ++i) {
    if (IsDigit(entry[i])) {
      ++digits;
    } else if (entry[i] == '.' && !point) {
      point = true;
    } else {
      // A second point stops the scan too; \"1.2.3\" leaves \".3\" over, which the check at the
      // end refuses.
      break;
    }
    number += entry[i];
  }
  // Refuses \".\" and \"-\", and also \"inf\" and \"nan\", which from_chars would accept.
  if (digits == 0) return std::nullopt;
  if (i < entry.size() && std::string_view("EeDd").find(entry[i]) != std::string_view::npos) {
    // E and D in either case become the one letter from_chars knows: \"1D2\" turns into \"1e2\".
    number += 'e';
    ++i;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) number += entry[i++];
    int exponent_digits = 0;
    for (; i < entry.size() && IsDigit(entry[i]); ++i, ++exponent_digits) number += entry[i];
    if (exponent_digits == 0) return std::nullopt;
  }
  skip_blanks();
  if (i != entry.size()) return std::nullopt;
  return number;
}

// Where the first nonzero digit of a normalised number stands: 0 for units, 1 for tens,
// -1 for tenths.
long PowerOfTenOfLeadingDigit(const std::string& number) {
  const std::size_t exponent_at = std::min(number.find('e'), number.size());
  const std::string mantissa = number.substr(0, exponent_at);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t leading = mantissa.find_first_of("123456789");
  if (leading == std::string::npos) return 0;
  // The two cases differ by one because the point itself takes a place: \"250\" gives 3 - 0 - 1 =
  // 2, \"0.05\" gives 1 - 3 = -2. A leading minus shifts both positions alike and cancels out.
  long power = leading < point ? static_cast<long>(point - leading) - 1 : static_cast<long>(point) - static_cast<long>(leading);
  long exponent = 0;
  bool negative = false;
  for (std::size_t i = exponent_at + 1; i < number.size(); ++i) {
    if (number[i] == '-') negative = true;
    // The cap keeps a long run of exponent digits from overflowing, and is still far beyond the
    // range of a single.
    if (IsDigit(number[i])) exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000L);
  }
  return power + (negative ? -exponent : exponent);
}

// Characters that can go into an entry: nothing that moves the cursor or drives the
// terminal.
bool IsEntryCharacter(int key) { return key >= 32 && key != 127 && key <= 255; }

// One entry's place on the screen, kept across retries, together with the cells the message hides.
class EntryField {
 public:
  EntryField(Console& console, Keyboard& keyboard)
      : console_(console), keyboard_(keyboard), row_(console.cursor_row()), column_(console.cursor_column()) {}

  std::string Read() {
    std::string entry;
    // Erasing a refused entry or showing the message leaves the cursor elsewhere, so each attempt
    // starts by going back.
    console_.Locate(row_, column_);
    for (;;) {
      const int key = keyboard_.ReadKey();
      if (key == kEnterKey) return entry;
      if (key == kBackspaceKey) {
        if (entry.empty()) continue;
        entry.pop_back();
        // With \"12\" typed from column 72, the shortened entry has one character, so column 73 is
        // blanked and the cursor set back on it.
        console_.Locate(row_, column_ + static_cast<int>(entry.size()));
        console_.Write(" ");
        console_.Locate(row_, column_ + static_cast<int>(entry.size()));
      } else if (IsEntryCharacter(key)) {
        // The echo never leaves its row.
        if (entry.size() >= kLongestEntry || column_ + static_cast<int>(entry.size()) > kScreenColumns) {
          // From column 72 the ninth character lands on column 80; a tenth would need column 81
          // and is dropped with a bell.
          console_.Bell();
          continue;
        }
        entry += static_cast<char>(key);
        console_.Write(std::string(1, static_cast<char>(key)));
      }
    }
  }

  void Erase(std::size_t length) {
    console_.Locate(row_, column_);
    console_.Write(std::string(length, ' '));
  }

  // The message goes on the row below, ending by column 80; what it covers comes back
  // once a number has been read.
  void ShowRedo() {
    // Cells held here mean the message is already up; saving again would record the message as
    // what it covers.
    if (!covered_.empty()) return;
    message_row_ = row_ < kScreenRows ? row_ + 1 : row_ - 1;
    // The message has 15 characters, so it starts at column 66 at the latest: an entry at column
    // 72 gets it from 66 to 80.
    message_column_ = std::min(column_, kScreenColumns - static_cast<int>(kRedoMessage.size()) + 1);
    for (std::size_t k = 0; k < kRedoMessage.size(); ++k) {
      covered_.push_back(console_.CellAt(message_row_, message_column_ + static_cast<int>(k)));
    }
    console_.Locate(message_row_, message_column_);
    console_.Write(kRedoMessage);
  }

  void HideRedo() {
    // The covered cells bring their own colours, so the current ones are kept here and set again
    // afterwards.
    const int foreground = console_.foreground(), background = console_.background();
    for (std::size_t k = 0; k < covered_.size(); ++k) {
      console_.SetColors(covered_[k].foreground, covered_[k].background);
      console_.Locate(message_row_, message_column_ + static_cast<int>(k));
      console_.Write(std::string(1, static_cast<char>(covered_[k].character)));
    }
    console_.SetColors(foreground, background);
    covered_.clear();
  }

  void EndLine() { console_.Locate(std::min(row_ + 1, kScreenRows), 1); }

 private:
  Console& console_;
  Keyboard& keyboard_;
  const int row_;
  const int column_;
  int message_row_ = 0;
  int message_column_ = 0;
  std::vector<Cell> covered_;
};

}  // namespace

std::optional<float> ParseTypedNumber(std::string_view entry) {
  // Blank entries are settled first, since the shape check refuses an entry without digits.
  if (entry.find_first_not_of(' ') == std::string_view::npos) return 0.0f;
  const std::optional<std::string> number = NormalisedNumber(entry);
  if (!number) return std::nullopt;
  float value = 0;
  const char* end = number->data() + number->size();
  const auto [stop, error] = std::from_chars(number->data(), end, value);
  // from_chars reports too large and too small with the same error, so the power of ten tells them
  // apart: \"1e40\" gives 40, \"1e-50\" gives -50.
  if (error == std::errc::result_out_of_range) {
    // Too small for a single reads as 0; too large is refused.
    if (PowerOfTenOfLeadingDigit(*number) >= 0) return std::nullopt;
    return 0.0f;
  }
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

float ReadTypedNumber(Console& console, Keyboard& keyboard) {
  EntryField field(console, keyboard);
  for (;;) {
    const std::string entry = field.Read();
    if (const std::optional<float> value = ParseTypedNumber(entry)) {
      // Hiding the message moves the cursor, so the move to the next row comes last.
      field.HideRedo();
      field.EndLine();
      return *value;
    }
    field.Erase(entry.size());
    field.ShowRedo();
  }
}

}  // namespace quorvane
