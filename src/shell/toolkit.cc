/*
 * Holds the drawing helpers that the screens share: color pairs, centring, boxes, the root-kind
 * menu, the sample window and the printing messages. They work directly on the console and leave
 * its colors and cursor changed, so the order of calls matters: a text written after a helper
 * appears in the colors which that helper set last.
 */
#include "shell/toolkit.h"

#include <algorithm>

namespace quorvane {
namespace {

constexpr char kTopLeftCorner = '\xDA';
constexpr char kTopRightCorner = '\xBF';
constexpr char kBottomLeftCorner = '\xC0';
constexpr char kBottomRightCorner = '\xD9';
constexpr char kVerticalLine = '\xB3';
constexpr char kHorizontalLine = '\xC4';
// In code page 437 these give the menu a single line on top and double lines at the sides and the
// bottom.
constexpr char kMenuTopLeft = '\xD6';
constexpr char kMenuTopRight = '\xB7';
constexpr char kMenuBottomLeft = '\xC8';
constexpr char kMenuBottomLine = '\xCD';
constexpr char kMenuBottomRight = '\xBC';

constexpr std::string_view kBackItem = "Menu";

}  // namespace

std::vector<std::string> RootKindItems(const WorksheetDescriptor& worksheet) {
  std::vector<std::string_view> words;
  for (const RootKindDescriptor& kind : worksheet.kinds) words.push_back(kind.item);
  words.push_back(kBackItem);
  std::size_t longest = 0;
  for (std::string_view word : words) longest = std::max(longest, word.size());
  std::vector<std::string> items;
  for (std::string_view word : words) {
    std::string item = " " + std::to_string(items.size() + 1) + ". " + std::string(word);
    // Four characters go before the word and one blank after the longest, so a longest word of 10
    // gives items of 15. This counts on numbers of one digit.
    item.resize(longest + 5, ' ');
    items.push_back(item);
  }
  return items;
}

void ColorsWhiteOnBlack(Console& console) { console.SetColors(15, 0); }
void ColorsWhiteOnBlue(Console& console) { console.SetColors(15, 1, 1); }
void ColorsYellowOnBlue(Console& console) { console.SetColors(14, 1, 1); }
void ColorsYellowOnRed(Console& console) { console.SetColors(14, 4, 1); }
void ColorsBlackOnGrey(Console& console) { console.SetColors(0, 7, 1); }

// Half the length is rounded down: 14 characters start at column 33, and 11 at 35. The result
// stays at column 1 or above for up to 79 characters.
int CentredColumn(std::string_view text) {
  return 40 - static_cast<int>(text.size()) / 2;
}

void DrawHorizontalLine(Console& console, std::int16_t first, std::int16_t last) {
  // Without this test a reversed range would give a negative length, which std::string would take
  // as a huge size.
  if (last < first) return;
  console.Write(std::string(last - first + 1, kHorizontalLine));
}

void DrawBox(Console& console, std::int16_t top, std::int16_t bottom, std::int16_t left,
             std::int16_t right) {
  console.Locate(top, left);
  console.Write(std::string(1, kTopLeftCorner));
  DrawHorizontalLine(console, left + 1, right - 1);
  console.Locate(top, right);
  console.WriteLine(std::string(1, kTopRightCorner));
  // The sides run down to the bottom row itself, so the corners have to be written afterwards to
  // replace them there.
  for (int row = top + 1; row <= bottom; ++row) {
    console.Locate(row, left);
    console.Write(std::string(1, kVerticalLine));
    console.Locate(row, right);
    console.WriteLine(std::string(1, kVerticalLine));
  }
  console.Locate(bottom, left);
  console.Write(std::string(1, kBottomLeftCorner));
  DrawHorizontalLine(console, left + 1, right - 1);
  console.Locate(bottom, right);
  console.WriteLine(std::string(1, kBottomRightCorner));
}

// The caption with a blank on each side takes its length plus 2 columns, and two more stay free:
// 10 characters fill columns 1 to 12, and the menu starts at 15.
int RootKindMenuColumn(std::string_view caption) { return static_cast<int>(caption.size()) + 5; }

std::string RootKindMenuRow(std::string_view item) { return kDoubleVerticalBar + std::string(item) + kDoubleVerticalBar; }

void ShowRootKindMenu(Context& context, const std::vector<std::string>& items, const std::string& caption) {
  Console& console = context.console;
  // The first item sets the width of the frame, so the list must not be empty and its items must
  // be equally long, as RootKindItems makes them.
  const int width = static_cast<int>(items.front().size());

  console.Locate(1, 1);
  ColorsYellowOnRed(console);
  console.WriteLine(" " + caption + " ");

  ColorsBlackOnGrey(console);
  const int column = RootKindMenuColumn(caption);
  console.Locate(1, column);
  console.WriteLine(kMenuTopLeft + std::string(width, kHorizontalLine) + kMenuTopRight);
  int row = 2;
  for (const std::string& item : items) {
    console.Locate(row++, column);
    console.WriteLine(RootKindMenuRow(item));
  }
  // After the loop, row is the one below the last item: five items fill rows 2 to 6, and the
  // bottom line goes on row 7.
  console.Locate(row, column);
  console.WriteLine(kMenuBottomLeft + std::string(width, kMenuBottomLine) + kMenuBottomRight);

  ColorsWhiteOnBlue(console);
  // Only waits; the key stays in the queue for the caller to read.
  context.keyboard.WaitForKey();
}

void ClearWindow(Console& console) {
  const std::string blanks(40, ' ');
  ColorsBlackOnGrey(console);
  console.Locate(6, 10);
  console.WriteLine(blanks);
  for (int row = 7; row <= 12; ++row) {
    console.Locate(row, 10);
    console.Write(blanks);
    // A black cell in column 50 follows each row from 7 to 12 and gives the window a shadow, which
    // starts one row below its top.
    console.SetColors(0, 0);
    console.WriteLine(" ");
    // Needed for the next row's blanks, and after the last row it leaves black on grey set for the
    // text that callers write into the window.
    ColorsBlackOnGrey(console);
  }
}

void AskPrinterReady(Console& console) {
  console.Locate(18, 26);
  console.WriteLine("Make sure your printer is on");
  console.Locate(19, 28);
  console.WriteLine("Press SPACE BAR to print");
  console.Locate(20, 29);
  console.WriteLine("Press ESCAPE to abort");
}

void ShowWorking(Console& console) {
  ColorsYellowOnRed(console);
  // The block covers columns 20 to 58 of rows 17 to 22, so it also wipes out the three lines of
  // the printer question.
  for (int row = 17; row <= 22; ++row) {
    console.Locate(row, 20);
    console.WriteLine(std::string(39, ' '));
  }
  console.SetColors(14 + kBlinkColorOffset, 4, 1);
  console.Locate(19, 34);
  console.WriteLine(" WORKING... ");
}

}  // namespace quorvane
