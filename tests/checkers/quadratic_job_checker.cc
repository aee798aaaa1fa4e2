/*
 * Checks a printed quadratic job in one forward pass. The worksheet's equations are parsed into a
 * list as they are read, and the two-line answers of the key are then held to the equations of the
 * same number. Real roots are compared through their sum and product, complex pairs by rebuilding
 * B and C, all in integers or exact fractions. The kind and level of the job decide which answer
 * forms and ranges are accepted, so the worksheet must be read before the key.
 */
#include "quadratic_job_checker.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <regex>

#include "job_reader.h"

namespace quorvane::testing_support {
namespace {

// Kinds count from 1, so entry 0 is a filler. Entry 4 must stay the complex caption, because
// CheckAnswers treats kind 4 as complex.
const std::vector<std::string> kCaptions = {"", " - WHOLE ROOTS", " - INTEGER ROOTS", " - FRACTIONAL ROOTS", " - COMPLEX ROOTS"};

struct Equation {
  std::int64_t a, b, c;
};

// Cuts trailing blanks only, and a blank text becomes empty. Leading blanks stay, so text that
// starts too late fails its pattern.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Checker : public JobReader {
 public:
  explicit Checker(std::string_view job) : JobReader(job) {}

  std::vector<std::string> Run(QuadraticJobSummary* summary) {
    ReadJob(summary_);
    if (summary != nullptr) *summary = summary_;
    return faults();
  }

 private:
  void ReadWorksheet() override {
    // The command must come before the title. The equations print the superscript two as byte
    // 0xFD, which is that sign in PC-8.
    Expect("\x1B(10U", "PC-8 symbol set command");
    title_ = ReadWorksheetTitle("QUADRATIC EQUATIONS", kCaptions, summary_);
    ExpectBlankLines(1, "heading");
    int number = 1;
    while (!WorksheetEnds(title_, summary_.worksheet_pages)) {
      const std::string line = NextPadded();
      // The numbers are the cell's columns for the label, the start of the text and the last
      // column, counted from 1.
      ReadProblem(line, number, 1, 7, 39);
      ReadProblem(line, number + 1, 40, 46, 80);
      ExpectBlankLines(7, "space after problems " + std::to_string(number));
      number += 2;
      // Six lines of two problems fill a page: after 11 and 12 the number is 13, and 12 % 12 == 0.
      if ((number - 1) % 12 == 0 && Peek() != "\f") Fault("no form feed after problem " + std::to_string(number - 1));
    }
    summary_.count = number - 1;
    // The division rounds up: 12 problems give 23 / 12 = 1 page and 14 give 25 / 12 = 2.
    if (summary_.worksheet_pages != (summary_.count + 11) / 12) Fault("wrong number of worksheet pages");
  }

  // Adds exactly one entry to equations_ on every path, an empty one where the text does not read.
  // Without that, later answers would be held to the wrong equations. The line must be padded to
  // 80 columns, since it is indexed directly.
  void ReadProblem(const std::string& line, int number, int number_column, int text_column, int last_column) {
    const std::string label = std::to_string(number) + ".";
    if (line.compare(number_column - 1, label.size(), label) != 0 ||
        Trimmed(line.substr(number_column - 1 + label.size(), text_column - number_column - label.size())) != "") {
      Fault("problem " + std::to_string(number) + " is not numbered at column " + std::to_string(number_column) +
            ": \"" + Trimmed(line) + "\"");
    }
    if (line[text_column - 1] == ' ') Fault("problem " + std::to_string(number) + " does not start at its column");
    const std::string text = Trimmed(line.substr(text_column - 1, last_column - text_column + 1));
    std::smatch match;
    // The whole B term is optional, so an equation without an x term still matches, with groups 3
    // and 4 empty.
    if (!std::regex_match(text, match, std::regex("(-?)(\\d*)x\xFD(?: ([+-]) (\\d*)x)? ([+-]) (\\d+) = 0"))) {
      Fault("problem " + std::to_string(number) + " is not a quadratic equation: \"" + text + "\"");
      equations_.push_back(std::nullopt);
      return;
    }
    Equation e{};
    e.a = match[2].length() ? std::stoll(match[2]) : 1;
    if (match[2].length() && e.a == 1) Fault("problem " + std::to_string(number) + ": a coefficient 1 written out");
    if (match[1] == "-") e.a = -e.a;
    // Three cases: no x term gives 0, a term without digits such as "- x" gives -1, and "- 137x"
    // gives -137.
    e.b = match[3].length() == 0 ? 0 : (match[4].length() ? std::stoll(match[4]) : 1) * (match[3] == "-" ? -1 : 1);
    if (match[4].length() && std::stoll(match[4]) <= 1) Fault("problem " + std::to_string(number) + ": a B of 0 or 1 written out");
    e.c = std::stoll(match[6]) * (match[5] == "-" ? -1 : 1);
    equations_.push_back(e);
  }

  void ReadKey() override {
    const std::string key_title = std::string("ANSWER KEY") + kCaptions[summary_.kind];
    ReadKeyHeading(key_title, summary_.count);
    summary_.key_pages = 1;
    for (int number = 1; number < summary_.count; number += 2) {
      // An answer takes two lines, the first root beside the number and the second root below it.
      // Both are read before either column is checked.
      const std::string first = NextPadded();
      const std::string second = NextPadded();
      for (int side = 0; side < 2; ++side) {
        const int answer_column = side == 0 ? 10 : 48;
        const int last_column = side == 0 ? 39 : 80;
        const std::string label = std::to_string(number + side) + ".";
        if (first.compare(side == 0 ? 0 : 39, label.size(), label) != 0) {
          Fault("answer " + std::to_string(number + side) + " is not numbered");
        }
        // Below the number there must be nothing: columns 1 to 9 on the left and 40 to 47 on the
        // right.
        if (Trimmed(second.substr(side == 0 ? 0 : 39, answer_column - 1 - (side == 0 ? 0 : 39))) != "") {
          Fault("the second line of answer " + std::to_string(number + side) + " holds more");
        }
        CheckAnswers(number + side, Trimmed(first.substr(answer_column - 1, last_column - answer_column + 1)),
                     Trimmed(second.substr(answer_column - 1, last_column - answer_column + 1)), side == 0);
      }
      EndAnswerPair(number, 24, key_title, summary_);
    }
    Expect("\f", "closing form feed");
    Expect("\x1B(8U", "Roman-8 symbol set command");
  }

  // Returns nothing after reporting a root that does not read. A root out of range or not in
  // lowest terms is reported but still returned, so it is also tested against the equation.
  std::optional<Rational> ReadRealRoot(const std::string& where, const std::string& text, bool left_column) {
    std::smatch match;
    if (summary_.kind == 3) {
      // The left column keeps a sign position, "x =  19/2", while the right column prints a
      // positive root without it, "x = 19/2".
      const std::regex form(left_column ? "x = ([ -])(\\d+)(?:/(\\d+))?" : "x = (-?)(\\d+)(?:/(\\d+))?");
      if (!std::regex_match(text, match, form)) {
        Fault(where + ": fractional root \"" + text + "\"");
        return std::nullopt;
      }
      const std::int64_t p = std::stoll(match[2]);
      const std::int64_t q = match[3].length() ? std::stoll(match[3]) : 1;
      if (match[3].length() && (q <= 1 || std::gcd(p, q) != 1)) Fault(where + ": \"" + text + "\" is not in lowest terms");
      // At level 3 the numerator may go up to 30 and the denominator up to 6.
      if (p == 0 || p > 10 * level_ || q > 2 * level_) Fault(where + ": \"" + text + "\" outside the level's range");
      return Normalised(match[1] == "-" ? -p : p, q);
    }
    // Here the sign position follows the equals sign directly: "x = 4" or "x =-4", the same in
    // both columns.
    if (!std::regex_match(text, match, std::regex("x =([ -])(\\d+)"))) {
      Fault(where + ": root \"" + text + "\"");
      return std::nullopt;
    }
    const std::int64_t root = std::stoll(match[2]) * (match[1] == "-" ? -1 : 1);
    if (root == 0 || std::llabs(root) > 10 * level_) Fault(where + ": root " + std::to_string(root) + " outside the range");
    if (summary_.kind == 1 && root < 0) Fault(where + ": a whole root below 1");
    return Rational{root, 1};
  }

  void CheckAnswers(int number, const std::string& first, const std::string& second, bool left_column) {
    const std::string where = "problem " + std::to_string(number);
    // An empty entry was faulted when the worksheet was read, so its answers are passed over
    // without a second fault.
    if (static_cast<std::size_t>(number) > equations_.size() || !equations_[number - 1]) return;
    const Equation e = *equations_[number - 1];
    if (summary_.kind == 4) {
      std::smatch plus, minus;
      // The imaginary digits may be missing, as in "x =  3 + i", which is read below as 1.
      const std::regex form("x = ([ -])(\\d+) ([+-]) (\\d*)i");
      if (!std::regex_match(first, plus, form) || !std::regex_match(second, minus, form)) {
        Fault(where + ": complex roots \"" + first + "\", \"" + second + "\"");
        return;
      }
      if (plus[3] != "+" || minus[3] != "-") Fault(where + ": the \"+\" root must come first");
      if (plus[1] != minus[1] || plus[2] != minus[2] || plus[4] != minus[4]) Fault(where + ": not a conjugate pair");
      if (plus[4] == "1") Fault(where + ": an imaginary part of 1 written out");
      // The first root is enough from here on, since the second was compared with it part by part.
      // For 3 + 2i the equation must be x² - 6x + 13 = 0, from -2·3 and 9 + 4.
      const std::int64_t re = std::stoll(plus[2]) * (plus[1] == "-" ? -1 : 1);
      const std::int64_t im = plus[4].length() ? std::stoll(plus[4]) : 1;
      if (re == 0 || std::llabs(re) > 10 * level_ || im > 10 * level_) Fault(where + ": parts outside the range");
      // x² - 2a x + a² + b²
      if (e.a != 1 || e.b != -2 * re || e.c != re * re + im * im) Fault(where + ": the pair does not solve the equation");
      return;
    }
    // Both roots are read before giving up, so two unreadable roots give two faults.
    const std::optional<Rational> r1 = ReadRealRoot(where, first, left_column);
    const std::optional<Rational> r2 = ReadRealRoot(where, second, left_column);
    if (!r1 || !r2) return;
    if (summary_.kind != 3 && e.a != 1) Fault(where + ": A is not 1");
    // Vieta: r1 + r2 = -B/A and r1 r2 = C/A, so the pair is exactly the equation's roots.
    const Rational sum = Normalised(r1->numerator * r2->denominator + r2->numerator * r1->denominator,
                                    r1->denominator * r2->denominator);
    // Sum and product together fix the pair, so printing one root twice is caught. For 1/2 and 3
    // they are 7/2 and 3/2, which fits 2x² - 7x + 3 = 0.
    const Rational product = Normalised(r1->numerator * r2->numerator, r1->denominator * r2->denominator);
    if (!(sum == Normalised(-e.b, e.a)) || !(product == Normalised(e.c, e.a))) {
      Fault(where + ": \"" + first + "\" and \"" + second + "\" are not the roots of its equation");
    }
  }

  std::string title_;
  // Problem n is at index n - 1, empty where its equation did not read.
  std::vector<std::optional<Equation>> equations_;
  QuadraticJobSummary summary_;
};

}  // namespace

std::vector<std::string> CheckQuadraticJob(std::string_view job, QuadraticJobSummary* summary) {
  return Checker(job).Run(summary);
}

}  // namespace quorvane::testing_support
