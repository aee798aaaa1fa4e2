#include "screen_speech.h"

#include <algorithm>
#include <cstddef>

#include "output/spoken_math.h"
#include "platform/cp437.h"

namespace quorvane {
namespace {

// A change that touches at most this many rows and words is a field's, not a new screen.
constexpr int kFieldRows = 2;
constexpr int kFieldWords = 5;
constexpr char kBlankField[] = "blank";

bool IsBlank(std::uint8_t character) {
  // Shades 176-178, box drawing 179-218, blocks 219-223; 0 and 255 draw as blanks.
  return character == ' ' || character == 0 || character == 255 || (character >= 176 && character <= 223);
}

const Cell& CellOf(const ScreenGrid& grid, int row, int column) { return grid[row * kScreenColumns + column]; }

struct Run {
  int row = 0;
  int first = 0;  // columns, 0-based, inclusive
  int last = 0;
  std::string text;
};

std::vector<Run> RunsOf(const ScreenGrid& grid) {
  std::vector<Run> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    int column = 0;
    while (column < kScreenColumns) {
      if (IsBlank(CellOf(grid, row, column).character)) {
        ++column;
        continue;
      }
      Run run{row, column, column, {}};
      std::u32string text;
      // A run goes on over single blanks; two in a row end it.
      while (column < kScreenColumns) {
        const bool blank = IsBlank(CellOf(grid, row, column).character);
        const bool next_blank = column + 1 >= kScreenColumns || IsBlank(CellOf(grid, row, column + 1).character);
        if (blank && next_blank) break;
        text += blank ? U' ' : Cp437ToUnicode(CellOf(grid, row, column).character);
        run.last = column++;
      }
      run.text = Utf8(text);
      runs.push_back(std::move(run));
    }
  }
  return runs;
}

std::vector<std::string> TextsOf(const std::vector<Run>& runs) {
  std::vector<std::string> texts;
  for (const Run& run : runs) texts.push_back(run.text);
  return texts;
}

int WordsIn(const std::string& text) {
  int words = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++words;
  }
  return words;
}

// Rows with a cell that changed in character or colour.
int ChangedRows(const ScreenGrid& now, const ScreenGrid& before) {
  int rows = 0;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (CellOf(now, row, column) != CellOf(before, row, column)) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

// A run is touched by a cell changed in it, or just after it (a character rubbed out).
bool Touched(const Run& run, const ScreenGrid& now, const ScreenGrid& before) {
  for (int column = run.first; column <= std::min(run.last + 1, kScreenColumns - 1); ++column) {
    if (CellOf(now, run.row, column) != CellOf(before, run.row, column)) return true;
  }
  return false;
}

// What is said of the runs: mathematics in words, as every edition says it.
std::vector<std::string> SaidAloud(std::vector<std::string> texts) {
  for (std::string& text : texts) {
    if (IsEquation(text)) text = SpokenMath(text);
  }
  return texts;
}

}  // namespace

std::vector<std::string> ScreenRuns(const ScreenGrid& grid) { return TextsOf(RunsOf(grid)); }

std::vector<std::string> SpokenRuns(const ScreenGrid& grid) { return SaidAloud(ScreenRuns(grid)); }

std::optional<Speech> ScreenSpeech::Next(const ScreenGrid& grid) {
  if (said_valid_ && grid == said_) return std::nullopt;
  const std::vector<Run> runs = RunsOf(grid);
  Speech speech;
  speech.screen = TextsOf(runs);
  speech.said = SaidAloud(speech.screen);
  if (said_valid_) {
    std::vector<std::string> touched;
    int words = 0;
    for (const Run& run : runs) {
      if (!Touched(run, grid, said_)) continue;
      touched.push_back(run.text);
      words += WordsIn(run.text);
    }
    if (ChangedRows(grid, said_) <= kFieldRows && words <= kFieldWords) {
      speech.new_screen = false;
      speech.said = touched.empty() ? std::vector<std::string>{kBlankField} : SaidAloud(touched);
    }
  }
  said_ = grid;
  said_valid_ = true;
  return speech;
}

}  // namespace quorvane
