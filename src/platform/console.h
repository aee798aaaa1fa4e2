#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Console colours: 0 black, 1 blue, 4 red, 7 grey, 14 yellow, 15 bright white;
// a foreground of 16 or more blinks in colour (foreground - 16).
inline constexpr int kBlinkColorOffset = 16;

// Console colour numbers follow the PC order (blue before red); terminals and xterm.js the
// ANSI one. Colours 8 to 15 are the bright ANSI colours in the same order.
inline constexpr int kAnsiOfConsoleColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Cell {
  std::uint8_t character = ' ';  // code page 437
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

class Console;

// Where the console's grid is shown. Abstract so it can be mocked out for tests.
class Display {
 public:
  virtual ~Display() = default;
  // Called after every change of the console; shows the whole grid as it now is.
  virtual void Show(const Console& console) = 0;
  virtual void Bell() = 0;
};

// The 80x25 text screen as a grid of cells. Rows and columns are 1-based.
class Console {
 public:
  explicit Console(Display& display) : display_(display) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void SetColors(int foreground, int background);
  void SetColors(int foreground, int background, int border);
  void Clear();
  void Locate(int row, int column);
  // Writes at the cursor and leaves the cursor just after the text.
  void Write(std::string_view text);
  // Writes at the cursor and moves the cursor to column 1 of the next row.
  void WriteLine(std::string_view text);
  void ShowCursor(bool visible);
  void Bell();

  const Cell& CellAt(int row, int column) const;
  const std::array<Cell, kScreenRows * kScreenColumns>& cells() const { return cells_; }
  // The characters of columns first..last of a row.
  std::string Text(int row, int first_column = 1, int last_column = kScreenColumns) const;
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  bool cursor_shown() const { return cursor_visible_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  int border_color() const { return border_; }

 private:
  Cell& MutableCell(int row, int column);
  void Put(std::uint8_t character);
  void NewLine();

  Display& display_;
  std::array<Cell, kScreenRows * kScreenColumns> cells_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
};

}  // namespace quorvane
