/*
 * Reads a printed worksheet of paired equations and then its answer key, gathering faults as it
 * goes instead of stopping at the first. ReadWorksheet parses the equations into systems_, and
 * ReadKey looks each printed answer's system up there by number, so the worksheet has to be read
 * before the key. The job's kind and level, held in summary_ and the base class, choose the text
 * patterns and number ranges in both passes. Answers are tested in whole-number arithmetic, with a
 * small tolerance for decimal jobs.
 */
#include "systems_job_checker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <regex>

#include "job_reader.h"

namespace quorvane::testing_support {
namespace {

// Indexed by the job's kind, 1 to 3; the empty entry at 0 keeps captions and kinds in step.
const std::vector<std::string> kCaptions = {"", " - INTEGER ROOTS", " - FRACTIONAL ROOTS", " - DECIMAL ROOTS"};

// Numbers as exact rationals over a power of ten or a small denominator.
struct Equation {
  // The equation is a x + b y = c, with the printed signs already folded into a and b.
  std::int64_t a, b;
  Rational c;
};

std::string Trimmed(std::string text) {
  // On text that is all blanks the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// "-12.30" or "1,234.50" as a rational.
Rational DecimalRational(std::string text, int* decimals = nullptr) {
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find('.');
  const std::string whole = point == std::string::npos ? text : text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
  std::int64_t scale = 1;
  for (std::size_t k = 0; k < fraction.size(); ++k) scale *= 10;
  // "-12.30" has lost its sign by now: digits become 1230 over a scale of 100, and -1230/100 is
  // normalised. A missing whole part counts as 0, so ".5" reads 05 over 10.
  const std::int64_t digits = std::stoll((whole.empty() ? "0" : whole) + fraction);
  if (decimals != nullptr) *decimals = static_cast<int>(fraction.size());
  return Normalised(negative ? -digits : digits, scale);
}

class Checker : public JobReader {
 public:
  Checker(std::string_view job, int decimal_places) : JobReader(job), decimal_places_(decimal_places) {}

  std::vector<std::string> Run(SystemsJobSummary* summary) {
    ReadJob(summary_);
    if (summary != nullptr) *summary = summary_;
    return faults();
  }

 private:
  void ReadWorksheet() override {
    title_ = ReadWorksheetTitle("SYSTEMS OF EQUATIONS", kCaptions, summary_);
    ExpectBlankLines(3, "heading");
    int number = 1;
    while (!WorksheetEnds(title_, summary_.worksheet_pages)) {
      const std::string first = NextPadded();
      const std::string second = NextPadded();
      for (int side = 0; side < 2; ++side) {
        // Columns count from 1, so each use below subtracts 1. Either half gives its equation 33
        // characters, 9 to 41 and 48 to 80.
        const int number_column = side == 0 ? 2 : 42, text_column = side == 0 ? 9 : 48, last = side == 0 ? 41 : 80;
        const std::string label = std::to_string(number + side) + ".";
        if (first.compare(number_column - 1, label.size(), label) != 0 ||
            Trimmed(first.substr(side == 0 ? 0 : 41, number_column - 1 - (side == 0 ? 0 : 41))) != "") {
          Fault("system " + std::to_string(number + side) + " is not numbered at column " + std::to_string(number_column));
        }
        std::array<std::optional<Equation>, 2> system;
        for (int row = 0; row < 2; ++row) {
          const std::string& line = row == 0 ? first : second;
          system[row] = ParseEquation(number + side, Trimmed(line.substr(text_column - 1, last - text_column + 1)));
        }
        // Stored even when a row did not parse, so that system n stays at index n - 1 for the key.
        systems_.push_back(system);
      }
      ExpectBlankLines(5, "space after systems " + std::to_string(number));
      number += 2;
      // Six rows of two systems fill a page: after system 12 number is 13, and 12 % 12 == 0 asks
      // for the form feed.
      if ((number - 1) % 12 == 0 && Peek() != "\f") Fault("no form feed after system " + std::to_string(number - 1));
    }
    summary_.count = number - 1;
    // Rounds up: 12 systems give 23 / 12 = 1 page, 14 give 25 / 12 = 2.
    if (summary_.worksheet_pages != (summary_.count + 11) / 12) Fault("wrong number of worksheet pages");
  }

  std::optional<Equation> ParseEquation(int number, const std::string& text) {
    const std::string where = "system " + std::to_string(number);
    const bool decimal = summary_.kind == 3;
    // A leading blank stands for plus, which is why the text is trimmed at its end alone. "-17x -
    // 14y    = 66" gives a = -17, b = -14 and c = 66; an absent coefficient means 1.
    const std::regex form(decimal ? "([ -])(\\d*)x ([+-]) (\\d*)y = +(-?[\\d,]*\\.\\d\\d)"
                                  : "([ -])(\\d*)x ([+-]) (\\d*)y    = (-| )?(\\d+)");
    std::smatch match;
    if (!std::regex_match(text, match, form)) {
      Fault(where + ": equation \"" + text + "\"");
      return std::nullopt;
    }
    if ((match[2].length() && std::stoll(match[2]) <= 1) || (match[4].length() && std::stoll(match[4]) <= 1)) {
      Fault(where + ": a coefficient of 0 or 1 written out in \"" + text + "\"");
    }
    Equation e{};
    e.a = (match[2].length() ? std::stoll(match[2]) : 1) * (match[1] == "-" ? -1 : 1);
    e.b = (match[4].length() ? std::stoll(match[4]) : 1) * (match[3] == "-" ? -1 : 1);
    if (decimal) {
      if (text.size() - text.find(" = ") - 3 != 8) Fault(where + ": the constant is not 8 characters wide");
      e.c = DecimalRational(match[5]);
    } else {
      e.c = Rational{std::stoll(match[6]) * (match[5] == "-" ? -1 : 1), 1};
    }
    // Range faults are recorded but the equation is still returned, so its answer gets checked
    // too. At level 2 n is 20: coefficients reach 20, or 10 * 20 = 200 for kind 2, and constants
    // stay below 200.
    const int n = 10 * level_;
    const std::int64_t largest = summary_.kind == 2 ? static_cast<std::int64_t>(n / 2) * n : n;
    if (std::llabs(e.a) > largest || std::llabs(e.b) > largest) Fault(where + ": a coefficient outside the range");
    if (std::llabs(e.c.numerator) >= 10LL * n * e.c.denominator) Fault(where + ": a constant not below " + std::to_string(10 * n));
    return e;
  }

  // Gives nothing when the text has the wrong form; a value that is merely out of range or not
  // reduced is reported and returned all the same.
  std::optional<Rational> ReadSolution(const std::string& where, const std::string& text, char name) {
    std::smatch match;
    const int n = 10 * level_;
    if (summary_.kind == 2) {
      if (!std::regex_match(text, match, std::regex(std::string(1, name) + " = (-?)(\\d+)(?:/(\\d+))?"))) {
        Fault(where + ": fractional solution \"" + text + "\"");
        return std::nullopt;
      }
      const std::int64_t p = std::stoll(match[2]);
      const std::int64_t q = match[3].length() ? std::stoll(match[3]) : 1;
      if (match[3].length() && (q <= 1 || std::gcd(p, q) != 1)) Fault(where + ": \"" + text + "\" is not reduced");
      if (p == 0 || p > n / 2 || q > n / 2) Fault(where + ": \"" + text + "\" outside the range");
      return Normalised(match[1] == "-" ? -p : p, q);
    }
    // Both parts of the number are optional, so the pattern also accepts none at all, and the
    // length test turns that away.
    if (!std::regex_match(text, match, std::regex(std::string(1, name) + " = ([ -])(\\d*(?:\\.\\d+)?)")) ||
        match[2].length() == 0) {
      Fault(where + ": solution \"" + text + "\"");
      return std::nullopt;
    }
    int decimals = 0;
    Rational value = DecimalRational(match[2], &decimals);
    if (match[1] == "-") value.numerator = -value.numerator;
    if (summary_.kind == 1 && (decimals != 0 || value.numerator == 0)) Fault(where + ": not a non-zero whole number");
    if (match[2].str()[0] == '0' && decimals != 0) Fault(where + ": a zero before the point");
    if (decimal_places_ != 0 && decimals > decimal_places_) Fault(where + ": more decimals than chosen");
    summary_.most_decimals = std::max(summary_.most_decimals, decimals);
    if (std::llabs(value.numerator) > static_cast<std::int64_t>(n) * value.denominator) Fault(where + ": outside the range");
    return value;
  }

  void ReadKey() override {
    const std::string key_title = std::string("ANSWER KEY") + kCaptions[summary_.kind];
    ReadKeyHeading(key_title, summary_.count, true);
    summary_.key_pages = 1;
    for (int number = 1; number < summary_.count; number += 2) {
      const std::string first = NextPadded();
      const std::string second = NextPadded();
      for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? 11 : 48, last = side == 0 ? 41 : 80;
        const std::string label = std::to_string(number + side) + ".";
        if (first.compare(side == 0 ? 1 : 41, label.size(), label) != 0) {
          Fault("answer " + std::to_string(number + side) + " is not numbered");
        }
        CheckSolution(number + side, Trimmed(first.substr(column - 1, last - column + 1)),
                      Trimmed(second.substr(column - 1, last - column + 1)));
      }
      EndAnswerPair(number, 24, key_title, summary_);
    }
    Expect("\f", "closing form feed");
    Expect("\x1B(10U", "PC-8 symbol set command");
  }

  void CheckSolution(int number, const std::string& x_text, const std::string& y_text) {
    const std::string where = "system " + std::to_string(number);
    // A system that was never read, or did not parse, has no equations to test against.
    if (static_cast<std::size_t>(number) > systems_.size() || !systems_[number - 1][0] || !systems_[number - 1][1]) return;
    const std::optional<Rational> x = ReadSolution(where, x_text, 'x');
    const std::optional<Rational> y = ReadSolution(where, y_text, 'y');
    if (!x || !y) return;
    const Equation& e1 = *systems_[number - 1][0];
    const Equation& e2 = *systems_[number - 1][1];
    if (e1.a * e2.b - e1.b * e2.a == 0) Fault(where + ": the determinant is 0");
    for (const Equation* e : {&e1, &e2}) {
      // a x + b y - c, exactly
      const std::int64_t denominator = x->denominator * y->denominator * e->c.denominator;
      // The equation is multiplied through by all three denominators to stay in integers. With 2x
      // + y = -1, x = 3/2 and y = -4 this is 6 - 8 + 2 = 0.
      const std::int64_t residual = e->a * x->numerator * y->denominator * e->c.denominator +
                                    e->b * y->numerator * x->denominator * e->c.denominator -
                                    e->c.numerator * x->denominator * y->denominator;
      // A constant rounded to two decimals can be off by 0.005, so the limit sits just above that.
      const bool solved = summary_.kind == 3
                              ? std::fabs(static_cast<double>(residual) / denominator) <= 0.0051
                              : residual == 0;
      if (!solved) Fault(where + ": \"" + x_text + "\", \"" + y_text + "\" does not solve its equations");
    }
  }

  int decimal_places_;
  std::string title_;
  std::vector<std::array<std::optional<Equation>, 2>> systems_;
  SystemsJobSummary summary_;
};

}  // namespace

std::vector<std::string> CheckSystemsJob(std::string_view job, SystemsJobSummary* summary, int decimal_places) {
  return Checker(job, decimal_places).Run(summary);
}

}  // namespace quorvane::testing_support
