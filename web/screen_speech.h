#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace quorvane {

using ScreenGrid = std::array<Cell, kScreenRows * kScreenColumns>;

// The runs of text of a grid in reading order, as UTF-8: row by row, text parted by two
// or more blanks is a run of its own. Box drawing, blocks and shades count as blanks.
std::vector<std::string> ScreenRuns(const ScreenGrid& grid);
// The runs as they are said: each equation in words.
std::vector<std::string> SpokenRuns(const ScreenGrid& grid);

// What a screen reader is told of a screen the program waits on.
struct Speech {
  // A new screen is said whole; a changed field only as the field's text now.
  bool new_screen = true;
  // The runs said, each equation in words: "x squared plus 1 equals 0".
  std::vector<std::string> said;
  // The whole screen's runs, for the page's text view of it.
  std::vector<std::string> screen;
};

// Keeps the screen said last, so that a key that changes only a field is said briefly.
class ScreenSpeech {
 public:
  // Nothing when the grid is the one said last.
  std::optional<Speech> Next(const ScreenGrid& grid);

 private:
  ScreenGrid said_{};
  bool said_valid_ = false;
};

}  // namespace quorvane
