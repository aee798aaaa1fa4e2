/*
 * Builds one string by walking the grid row by row and skipping cells already shown. It tracks
 * where the terminal's cursor and colours stand, so neighbouring cells of one look cost only their
 * characters. The console's own cursor is placed last, since drawing moves it.
 */
#include "screen_update.h"

#include <optional>
#include <string>

#include "platform/cp437.h"

namespace quorvane {
namespace {

std::string SelectGraphicRendition(const Cell& cell) {
  const int foreground = cell.foreground & 15;
  const int ansi = kAnsiOfConsoleColor[foreground & 7];
  // The leading 0 resets the attributes, so blink does not carry over from the cell before.
  // Foreground 14 has bit 8 set and 6 below it, which maps to 3, giving 90 + 3 = 93.
  std::string sgr = "\x1b[0;" + std::to_string((foreground & 8 ? 90 : 30) + ansi) + ";" +
                    std::to_string(40 + kAnsiOfConsoleColor[cell.background & 7]);
  if (cell.foreground & kBlinkColorOffset) sgr += ";5";
  return sgr + "m";
}

bool SameLook(const Cell& a, const Cell& b) { return a.foreground == b.foreground && a.background == b.background; }

std::string CursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string ScreenUpdate(const std::array<Cell, kScreenRows * kScreenColumns>* shown, const Console& console) {
  std::string update;
  std::optional<Cell> look;
  // Where xterm's cursor stands after the last cell drawn, if that is known.
  int at_row = 0, at_column = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const std::size_t index = (row - 1) * kScreenColumns + (column - 1);
      const Cell& cell = console.cells()[index];
      if (shown != nullptr && (*shown)[index] == cell) continue;
      if (row != at_row || column != at_column) update += CursorTo(row, column);
      if (!look || !SameLook(*look, cell)) update += SelectGraphicRendition(cell);
      look = cell;
      const char32_t character[1] = {Cp437ToUnicode(cell.character)};
      update += Utf8(std::u32string_view(character, 1));
      // The last column leaves xterm's cursor pending at the edge, not in the next row.
      at_row = row;
      at_column = column + 1;
      // Row 0 matches no cell, so the next one drawn is preceded by a cursor move.
      if (at_column > kScreenColumns) at_row = 0;
    }
  }
  update += CursorTo(console.cursor_row(), console.cursor_column());
  update += console.cursor_shown() ? "\x1b[?25h" : "\x1b[?25l";
  return update;
}

}  // namespace quorvane
