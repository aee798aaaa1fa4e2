#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/printed_pages.h"

namespace quorvane {

// What a run of a printed page is to a person reading the sheet.
enum class Reading {
  kDecoration,   // a rule of "=": drawn, never read
  kPageHeading,  // the heading repeated on a page that goes on with a part: drawn, never read
  kTitle,        // the title of a worksheet, its key or its solutions: begins a part of the job
  kLine,         // a line of its own: the name and date line, the sheet number, the grading line
  kLabel,        // a problem's number, "12."
  kFormula,      // an equation: a problem, an answer, or the equation of a step
  kText,         // words inside a problem, such as a step's "Add 10 to both sides:"
};

// A run of text where it is printed, and what it is. Rows and columns count from 0.
struct ReadRun {
  int row = 0;
  int column = 0;
  std::u32string text;
  Reading reading = Reading::kLine;
  int problem = 0;  // the problem's number, for its label and everything under it; else 0
  int step = 0;     // the line of working under a worked problem, from 1; 0 for the problem itself
  bool continued = false;  // the rest of the run before it, set on a line of its own
};

// Reads a job's pages, one after the other, as a person reads the sheets: titles, the
// lines under them, and the problems in their numbers' order though printed in columns,
// each problem with its equations and, on worked solutions, every indented line under it
// as a step. Pages are read as they come; a problem may go on over a page.
class SheetReader {
 public:
  // The runs of the page within the form, in reading order.
  std::vector<ReadRun> Read(const PrintedPage& page);

 private:
  struct OpenProblem {
    int number;
    int column;  // of its label: the left edge of its column
    int lines;   // printed lines so far, the label's included
  };
  struct Block;

  void BeginPart(const std::string& title);
  void AddProblemText(std::vector<Block>& blocks, OpenProblem& problem, int row, int column, std::u32string_view text);
  void ReadUnderProblems(std::vector<Block>& blocks, std::u32string_view line, int row, std::size_t end);

  bool in_part_ = false;
  bool worked_ = false;    // the part is worked solutions
  int problem_lines_ = 1;  // of a worked problem's own lines, before its steps
  std::vector<OpenProblem> open_;  // the problems of the last row of labels, left to right
};

}  // namespace quorvane
