/*
 * Keeps the text screen as a grid of cells with a cursor and current colours. Write and WriteLine
 * pass each character to Put, which fills the cell at the cursor and leaves the step past the last
 * column pending; NewLine takes that step and scrolls at the bottom. The display is told once per
 * call, after the whole text is in place. Setting colours without a border affects only later
 * output, so it shows nothing.
 */
#include "platform/console.h"

#include <algorithm>
#include <cassert>

namespace quorvane {

void Console::SetColors(int foreground, int background) {
  // Five bits hold the 16 colours and the blink offset: 30 is yellow, 14, blinking. A background
  // keeps three bits, 0 to 7.
  foreground_ = foreground & 31;
  background_ = background & 7;
}

void Console::SetColors(int foreground, int background, int border) {
  SetColors(foreground, background);
  border_ = border & 7;
  display_.Show(*this);
}

void Console::Clear() {
  // The blank cells take the current colours, so a background set beforehand fills the screen.
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(foreground_),
                   static_cast<std::uint8_t>(background_)});
  cursor_row_ = 1;
  cursor_column_ = 1;
  wrap_pending_ = false;
  display_.Show(*this);
}

void Console::Locate(int row, int column) {
  // An explicit move cancels a pending wrap; otherwise the next character would land a row below
  // the place asked for.
  wrap_pending_ = false;
  cursor_row_ = std::clamp(row, 1, kScreenRows);
  cursor_column_ = std::clamp(column, 1, kScreenColumns);
  display_.Show(*this);
}

void Console::Write(std::string_view text) {
  for (char c : text) Put(static_cast<std::uint8_t>(c));
  display_.Show(*this);
}

void Console::WriteLine(std::string_view text) {
  for (char c : text) Put(static_cast<std::uint8_t>(c));
  NewLine();
  display_.Show(*this);
}

void Console::ShowCursor(bool visible) {
  cursor_visible_ = visible;
  display_.Show(*this);
}

void Console::Bell() { display_.Bell(); }

const Cell& Console::CellAt(int row, int column) const {
  assert(row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns);
  // Row 2, column 1 is cell 80.
  return cells_[(row - 1) * kScreenColumns + (column - 1)];
}

Cell& Console::MutableCell(int row, int column) {
  return const_cast<Cell&>(CellAt(row, column));
}

std::string Console::Text(int row, int first_column, int last_column) const {
  std::string text;
  for (int column = first_column; column <= last_column; ++column) {
    text += static_cast<char>(CellAt(row, column).character);
  }
  return text;
}

// After column 80 the cursor moves on to the next row only when something follows, so
// a full row written in line form ends on the row below it, not two rows down.
void Console::Put(std::uint8_t character) {
  if (wrap_pending_) NewLine();
  MutableCell(cursor_row_, cursor_column_) =
      Cell{character, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  if (cursor_column_ < kScreenColumns) {
    ++cursor_column_;
  } else {
    wrap_pending_ = true;
  }
}

// Past the last row the screen scrolls up, as a text console does.
void Console::NewLine() {
  wrap_pending_ = false;
  cursor_column_ = 1;
  if (cursor_row_ < kScreenRows) {
    ++cursor_row_;
    return;
  }
  // The target starts before the source, so a forward copy handles the overlap. The cursor stays
  // on the last row, now blank in the current colours.
  std::copy(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kScreenColumns, cells_.end(),
            Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)});
}

}  // namespace quorvane
