#pragma once

#include <string>
#include <vector>

namespace quorvane {

// A square of dark and light modules, row by row, such as a QR code's.
struct ModuleSquare {
  int size = 0;
  std::vector<bool> dark;  // size * size, from the top-left, row by row
  bool Dark(int row, int column) const { return dark[static_cast<std::size_t>(row * size + column)]; }
};

// What a PDF draws on a page besides its printed lines, placed on the form as the lines
// are: a text whose first character is at `column` (from 0) on the baseline of `row`
// (from 0), and a square of modules whose top-left corner is at (`square_column`,
// `square_row`) with sides `square_rows` lines long, a row being the distance between
// two baselines.
struct PageMark {
  std::u32string text;
  double column = 0, row = 0;
  ModuleSquare square;  // none where size is 0
  double square_column = 0, square_row = 0, square_rows = 0;
};

}  // namespace quorvane
