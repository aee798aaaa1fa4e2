/*
 * Checks a printed linear job in one forward pass over its lines, covering both layout and
 * mathematics. The worksheet pass stores the problem texts in order, and the key pass looks each
 * one up by number, parses it and compares its exact root with the printed answer. The worksheet
 * has to come first, because it supplies the kind, the count and the texts that the key pass works
 * from. Faults are collected while reading goes on, so a single run can report several.
 */
#include "linear_job_checker.h"

#include "job_reader.h"

#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <regex>
#include <sstream>

namespace quorvane::testing_support {
namespace {

// The index is the summary's kind. Entry 0 is empty, so kinds 1 to 4 need no offset and the
// initial kind 0 adds no caption to a title.
const std::vector<std::string> kCaptions = {"", " - WHOLE ROOTS", " - INTEGER ROOTS", " - FRACTIONAL ROOTS", " - DECIMAL ROOTS"};

class Checker : public JobReader {
 public:
  explicit Checker(std::string_view job) : JobReader(job) {}

  std::vector<std::string> Run(LinearJobSummary* summary) {
    ReadJob(summary_);
    // The summary is filled in during reading, so it can be copied out only after ReadJob. It is
    // copied even when there are faults, and a null pointer skips the copy.
    if (summary != nullptr) *summary = summary_;
    return faults();
  }

 private:
  void ReadWorksheet() override {
    title_ = ReadWorksheetTitle("LINEAR EQUATIONS", kCaptions, summary_);
    ExpectBlankLines(3, "heading");

    // Problems stand two to a line and sixteen to a page. After problems 15 and 16 this is 17, and
    // 16 % 16 == 0 asks for a form feed.
    int expected_number = 1;
    while (!WorksheetEnds(title_, summary_.worksheet_pages)) {
      ReadProblemPair(expected_number);
      expected_number += 2;
      // A job that stops here gets no form feed fault from this test, since Peek is asked only
      // while lines remain.
      if ((expected_number - 1) % 16 == 0 && !AtEnd() && Peek() != "\f") {
        Fault("no form feed after problem " + std::to_string(expected_number - 1));
      }
    }
    summary_.count = expected_number - 1;
    if (summary_.count == 0) Fault("the worksheet holds no problems");
    // The division rounds up: 16 problems give 31 / 16 = 1 page and 18 give 33 / 16 = 2.
    if (summary_.worksheet_pages != (summary_.count + 15) / 16) Fault("wrong number of worksheet pages");
  }

  // Reads two problems printed side by side. Columns are counted from 1 as on paper, so each
  // string index is one lower.
  void ReadProblemPair(int number) {
    const std::string line = NextPadded();
    for (int side = 0; side < 2; ++side) {
      const int number_column = side == 0 ? 2 : 42;
      const int text_column = side == 0 ? 9 : 48;
      const std::string label = std::to_string(number + side) + ".";
      // The second condition demands that nothing stands before the number. On the right the
      // search starts at column 41, so a left problem running past its cell is noticed there too.
      if (line.compare(number_column - 1, label.size(), label) != 0 ||
          line.find_first_not_of(' ', side == 0 ? 0 : 40) != static_cast<std::size_t>(number_column - 1)) {
        Fault("problem " + std::to_string(number + side) + " is not numbered at column " +
              std::to_string(number_column) + ": \"" + line + "\"");
        continue;
      }
      const std::size_t end = side == 0 ? 40 : line.size();
      std::string text = line.substr(text_column - 1, end - (text_column - 1));
      // For a blank cell find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
      // is erased.
      text.erase(text.find_last_not_of(' ') + 1);
      // This asks for blanks between number and text. Text that starts too far right passes here
      // but keeps a leading blank, which ParseEquation refuses when the key is read.
      if (line.size() < static_cast<std::size_t>(text_column) || line[text_column - 2] != ' ' ||
          line.substr(number_column - 1 + label.size(), text_column - number_column - label.size()).find_first_not_of(' ') !=
              std::string::npos) {
        Fault("problem " + std::to_string(number + side) + " does not start at column " + std::to_string(text_column));
      }
      problems_.push_back(text);
    }
    ExpectBlankLines(5, "space after problems " + std::to_string(number));
  }

  void ReadKey() override {
    const std::string key_title = std::string("ANSWER KEY") + kCaptions[summary_.kind];
    ReadKeyHeading(key_title, summary_.count);
    summary_.key_pages = 1;

    // In the left column a fractional answer starts one column earlier than the other kinds. The
    // right column starts at 48 for all of them.
    const int answer_column = summary_.kind == 3 ? 10 : 11;
    // The count grows in twos and is therefore even, so with 18 problems the last pair read is 17
    // and 18.
    for (int number = 1; number < summary_.count; number += 2) {
      const std::string line = NextPadded();
      for (int side = 0; side < 2; ++side) {
        const int number_column = side == 0 ? 2 : 42;
        const int text_column = side == 0 ? answer_column : 48;
        const std::string label = std::to_string(number + side) + ".";
        if (line.compare(number_column - 1, label.size(), label) != 0) {
          Fault("answer " + std::to_string(number + side) + " is not numbered at column " + std::to_string(number_column));
          continue;
        }
        // The left cell reaches column 41, right up to the second number at 42.
        const std::size_t end = side == 0 ? 41 : line.size();
        if (line.size() < static_cast<std::size_t>(text_column) || line.compare(text_column - 1, 4, "x = ") != 0) {
          Fault("answer " + std::to_string(number + side) + " does not start at column " + std::to_string(text_column) +
                ": \"" + line + "\"");
          continue;
        }
        CheckAnswer(number + side, line.substr(text_column - 1, end - (text_column - 1)));
      }
      EndAnswerPair(number, 32, key_title, summary_);
    }
    Expect("\f", "closing form feed");
    Expect("\x1B(10U", "PC-8 symbol set command");
  }

  struct Equation {
    std::int64_t a, b, c;
  };

  // The groups are the sign and digits of A, the operator and digits of B, then the sign and
  // digits of C. For example, "-x + 12 = -3" gives -1, 12 and -3, missing digits before x counting
  // as 1.
  std::optional<Equation> ParseEquation(const std::string& text) {
    std::smatch match;
    if (!std::regex_match(text, match, std::regex(R"((-?)(\d*)x ([+-]) (\d+) = (-?)(\d+))"))) return std::nullopt;
    Equation e{};
    e.a = match[2].length() == 0 ? 1 : std::stoll(match[2]);
    if (match[2].length() != 0 && e.a == 1) Fault("coefficient 1 written out in \"" + text + "\"");
    if (match[1] == "-") e.a = -e.a;
    e.b = std::stoll(match[4]) * (match[3] == "-" ? -1 : 1);
    e.c = std::stoll(match[6]) * (match[5] == "-" ? -1 : 1);
    return e;
  }

  void CheckAnswer(int number, std::string answer) {
    const std::string where = "problem " + std::to_string(number);
    // A number beyond the stored texts has nothing to be compared with. A text is missing only
    // where its problem was already faulted as misnumbered.
    if (static_cast<std::size_t>(number - 1) >= problems_.size()) return;
    const std::optional<Equation> equation = ParseEquation(problems_[number - 1]);
    if (!equation) {
      Fault(where + " is not an equation A x + B = C: \"" + problems_[number - 1] + "\"");
      return;
    }
    // At level 3 a coefficient may be as large as 30 in size, with either sign, but not 0.
    const int range = 10 * level_;
    for (std::int64_t coefficient : {equation->a, equation->b, equation->c}) {
      if (coefficient == 0 || std::llabs(coefficient) > range) Fault(where + " has a coefficient outside 1.." + std::to_string(range));
    }
    // The root is (C - B) / A: for 4x - 5 = 3 that is 8/4, which is 2/1 in lowest terms.
    const Rational root = Normalised(equation->c - equation->b, equation->a);
    const int kind = summary_.kind;
    if ((kind == 1 || kind == 4) && equation->a < 0) Fault(where + ": A must be positive");
    if (kind == 1 && equation->c < 0) Fault(where + ": C must be positive for whole roots");

    if (kind == 3) {
      std::smatch match;
      answer.erase(answer.find_last_not_of(' ') + 1);
      if (!std::regex_match(answer, match, std::regex(R"(x = ([ -])(\d+)(?:/(\d+))?)"))) {
        Fault(where + ": fractional answer \"" + answer + "\"");
        return;
      }
      const std::int64_t p = std::stoll(match[2]);
      const std::int64_t q = match[3].length() ? std::stoll(match[3]) : 1;
      // This refuses "28/22", whose gcd is 2, and also "4/1", which should be printed without a
      // denominator.
      if (match[3].length() && (q <= 1 || std::gcd(p, q) != 1)) Fault(where + ": \"" + answer + "\" is not in lowest terms");
      if (p == 0 && match[1] == "-") Fault(where + ": zero with a sign");
      const Rational printed = Normalised(match[1] == "-" ? -p : p, q);
      // Both sides are normalised, so 28/22 still equals 14/11 here and gets the fault for its
      // form alone.
      if (printed.numerator != root.numerator || printed.denominator != root.denominator) {
        Fault(where + ": \"" + answer + "\" does not solve " + problems_[number - 1]);
      }
      return;
    }

    std::smatch match;
    answer.erase(answer.find_last_not_of(' ') + 1);
    // A print item: sign position, at most seven digits, plain or scientific (6.666667E-02).
    if (!std::regex_match(answer, match, std::regex(R"(x = ([ -])(\d*)(?:\.(\d+))?(?:E([+-]\d\d+))?)")) ||
        (match[2].length() == 0 && match[3].length() == 0)) {
      // All digit groups in the pattern are optional, so "x = -" would match it. The second
      // condition refuses an answer without digits.
      Fault(where + ": answer \"" + answer + "\"");
      return;
    }
    const std::string integer_digits = match[2], decimals = match[3];
    if (integer_digits == "0" && !decimals.empty()) Fault(where + ": a zero before the point in \"" + answer + "\"");
    // A lone 0 before the point is not significant and has its own fault above, so it may add an
    // eighth digit.
    if (integer_digits.size() + decimals.size() > (integer_digits == "0" ? 8u : 7u)) Fault(where + ": more than 7 digits");
    // The decimal becomes an exact fraction: 6.666667E-02 gives digits 6666667 over scale 1000000,
    // and the exponent -2 raises the scale to 100000000.
    std::int64_t scale = 1;
    for (std::size_t k = 0; k < decimals.size(); ++k) scale *= 10;
    std::int64_t digits = std::stoll((integer_digits.empty() ? "0" : integer_digits) + decimals);
    const int exponent = match[4].length() ? std::stoi(match[4]) : 0;
    for (int k = 0; k < std::abs(exponent); ++k) (exponent > 0 ? digits : scale) *= 10;
    const Rational printed = Normalised(match[1] == "-" ? -digits : digits, scale);
    if (kind == 1 || kind == 2) {
      if (printed.denominator != 1 || printed.numerator != root.numerator || root.denominator != 1) {
        Fault(where + ": \"" + answer + "\" is not the whole root of " + problems_[number - 1]);
      }
      if (kind == 1 && root.numerator <= 0) Fault(where + ": a whole root must be positive");
      return;
    }
    // Decimal roots: within the rounding of seven significant digits of a single.
    const long double exact = static_cast<long double>(root.numerator) / root.denominator;
    const long double shown = static_cast<long double>(printed.numerator) / printed.denominator;
    // Half a unit of the seventh digit plus a relative allowance for single precision. For 1/15
    // that is 5e-9 + 8e-9, and 6.666667E-02 is off by about 3.3e-9. An exact 0 is handled apart
    // because its logarithm does not exist.
    const long double tolerance =
        exact == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(exact))) - 6) * 0.5L + std::fabs(exact) * 1.2e-7L;
    if (std::fabs(shown - exact) > tolerance) Fault(where + ": \"" + answer + "\" is not the root of " + problems_[number - 1]);
  }

  // Problem n is at index n - 1.
  std::vector<std::string> problems_;
  std::string title_;
  LinearJobSummary summary_;
};

}  // namespace

std::vector<std::string> CheckLinearJob(std::string_view job, LinearJobSummary* summary) {
  return Checker(job).Run(summary);
}

}  // namespace quorvane::testing_support
