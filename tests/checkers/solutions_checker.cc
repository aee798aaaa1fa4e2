/*
 * Checks printed worked solutions against the job they belong to by evaluating their steps in
 * exact rational and complex arithmetic at the problem's own roots. The job is first read into
 * problems with their key answers, then the solution pages are cut into one block per problem,
 * each handed to a fresh ProblemChecker. That object finds the roots, tests the steps in printed
 * order, compares the final answer with the key and asks for a check of each root in each
 * equation. The order matters because names defined by one step are stored beside the roots and
 * used by later ones. An expression that cannot be read or computed has no value, and the checks
 * turn that into a fault.
 */
#include "solutions_checker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>

#include "pages/printed_pages.h"
#include "platform/cp437.h"

namespace quorvane::testing_support {
namespace {

// Exact rationals and complex rationals of the checker's own; overflow throws.
struct Q {
  // Equality compares the two fields, so a value must be in lowest terms with a positive
  // denominator. Make ensures this, and literals such as Q{10, 1} have to keep to it themselves.
  std::int64_t n = 0, d = 1;
};
// The builtin reports overflow, where plain signed multiplication would be undefined. Inside an
// Expression the exception ends as an empty value.
std::int64_t Mul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("a number too large");
  return r;
}
std::int64_t Add(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("a number too large");
  return r;
}
// Moves the sign to the numerator and reduces. Zero becomes 0/1 whatever its denominator, since
// gcd(0, 5) is 5, so all zeros compare equal.
Q Make(std::int64_t n, std::int64_t d) {
  if (d == 0) throw std::domain_error("a division by zero");
  if (d < 0) n = Mul(n, -1), d = Mul(d, -1);
  const std::int64_t g = std::gcd(n, d);
  return {n / g, d / g};
}
// For example, 1/6 + 1/4 is (4 + 6)/24, reduced to 5/12.
Q operator+(Q a, Q b) { return Make(Add(Mul(a.n, b.d), Mul(b.n, a.d)), Mul(a.d, b.d)); }
// Needs no Make, as changing the sign leaves the fraction in lowest terms.
Q operator-(Q a) { return {Mul(a.n, -1), a.d}; }
Q operator-(Q a, Q b) { return a + -b; }
Q operator*(Q a, Q b) { return Make(Mul(a.n, b.n), Mul(a.d, b.d)); }
// Dividing by zero makes the new denominator 0, and Make throws.
Q operator/(Q a, Q b) { return Make(Mul(a.n, b.d), Mul(a.d, b.n)); }
bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
double Approximately(Q a) { return static_cast<double>(a.n) / static_cast<double>(a.d); }
// Denominators are positive, so the numerator's sign is the sign of the difference.
bool Less(Q a, Q b) { return (a - b).n < 0; }
Q Abs(Q a) { return a.n < 0 ? -a : a; }
// Negative exponents divide, so -2 gives 1/100. Beyond 18 in either direction the power no longer
// fits 64 bits and Mul throws.
Q PowerOfTen(int exponent) {
  Q value{1, 1};
  for (int k = 0; k < exponent; ++k) value = value * Q{10, 1};
  for (int k = 0; k > exponent; --k) value = value / Q{10, 1};
  return value;
}

struct C {
  Q re, im;
};
C operator+(C a, C b) { return {a.re + b.re, a.im + b.im}; }
C operator-(C a, C b) { return {a.re - b.re, a.im - b.im}; }
C operator*(C a, C b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
// Multiplies above and below by the conjugate of b. A zero divisor has norm 0, so the rational
// division throws.
C operator/(C a, C b) {
  const Q norm = b.re * b.re + b.im * b.im;
  return {(a.re * b.re + a.im * b.im) / norm, (a.im * b.re - a.re * b.im) / norm};
}
bool operator==(C a, C b) { return a.re == b.re && a.im == b.im; }
C Real(Q q) { return {q, {}}; }

// The floating-point root is just a first guess, since a double cannot hold every 64-bit integer.
// The neighbours within 2 are squared exactly, and a number that is no square gives nothing.
std::optional<std::int64_t> WholeRoot(std::int64_t n) {
  if (n < 0) return std::nullopt;
  auto r = static_cast<std::int64_t>(std::llround(std::sqrt(static_cast<double>(n))));
  for (std::int64_t k = std::max<std::int64_t>(0, r - 2); k <= r + 2; ++k) {
    if (k * k == n) return k;
  }
  return std::nullopt;
}

// The quadratic formula's a, b and c, which the working names before it uses them.
bool IsCoefficientName(char32_t c) { return c >= U'a' && c <= U'c'; }

// Where an expression is read: the values of x, y and the names the working defined.
struct Values {
  std::optional<C> x, y;
  // Grows as steps define names, so a name used before its defining step has no value and makes
  // the expression fail.
  std::map<std::u32string, C> names;
};

// Reads an expression of the working's notation and its value, with ± taken as `sign`.
class Expression {
 public:
  // Keeps a view of the text and a reference to the values, so both must outlive the object.
  Expression(std::u32string_view text, const Values& values, int sign) : text_(text), values_(values), sign_(sign) {}

  // Nothing where the text does not read as a whole.
  std::optional<C> Value() {
    // The readers below call one another from Sum down to Primary, move at_ forward and throw on
    // failure. Catching here gives bad notation, overflow, division by zero and inexact roots the
    // same empty result.
    try {
      const C value = Sum();
      Blanks();
      // Text left over after a complete sum means the whole did not read.
      if (at_ != text_.size()) return std::nullopt;
      return value;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // Meaningful only after Value has run.
  bool uses_variable() const { return uses_variable_; }

 private:
  // The first term may stand without a sign and later ones need it. Any other character ends the
  // sum and is left for the caller, such as the closing bracket in Primary. A leading minus
  // applies to the whole term, so -3² is -9.
  C Sum() {
    Blanks();
    C value;
    bool first = true;
    for (;;) {
      Blanks();
      int sign = 1;
      const char32_t c = Peek();
      // U+2212 is the typographic minus and U+00B1 is ±, which takes the sign given to the
      // constructor.
      if (c == U'+' || c == U'-' || c == U'\u2212' || c == U'\u00B1') {
        ++at_;
        sign = c == U'+' ? 1 : c == U'\u00B1' ? sign_ : -1;
      } else if (!first) {
        return value;
      }
      const C term = Term();
      value = sign > 0 ? value + term : value - term;
      first = false;
    }
  }
  // Products, quotients and factors written side by side rank equally and are taken from left to
  // right, so 6/2x means (6/2)·x and is 12 at x = 4.
  C Term() {
    C value = Power();
    for (;;) {
      Blanks();
      const char32_t c = Peek();
      if (c == U'\u00B7') {
        ++at_;
        value = value * Power();
      } else if (c == U'/' || c == U'\u00F7') {
        ++at_;
        value = value / Power();
      } else if (StartsPrimary(c)) {
        value = value * Power();
      } else {
        return value;
      }
    }
  }
  // Squares bind tighter than products: 2x² at x = 3 is 18. No blanks are skipped here, so the ²
  // must directly follow its base.
  C Power() {
    C value = Primary();
    while (Peek() == U'\u00B2') {
      ++at_;
      value = value * value;
    }
    return value;
  }
  // Tells Term that a factor follows without an operator. Signs are left out on purpose: "3 - 2"
  // must end the term, not multiply. A new kind of operand in Primary has to be added here too.
  static bool StartsPrimary(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U'.' || c == U'(' || c == U'x' || c == U'y' || c == U'i' ||
           c == U'\u221A' || (c >= U'A' && c <= U'Z') || IsCoefficientName(c);
  }
  C Primary() {
    Blanks();
    const char32_t c = Peek();
    if ((c >= U'0' && c <= U'9') || c == U'.') return Number();
    // The character is passed before it is known to be valid. At the end of the text it is the
    // zero character, which matches no branch and reaches the throw at the bottom.
    ++at_;
    if (c == U'(') {
      const C value = Sum();
      Blanks();
      if (Peek() != U')') throw std::invalid_argument("an unclosed bracket");
      ++at_;
      return value;
    }
    if (c == U'x' || c == U'y') {
      // Set before the value is looked up, so the caller learns of the variable even when it has
      // none.
      uses_variable_ = true;
      const std::optional<C>& value = c == U'x' ? values_.x : values_.y;
      if (!value) throw std::invalid_argument("a variable without a value");
      return *value;
    }
    if (c == U'i') return {{}, {1, 1}};
    // The root covers just the next power: √16x is (√16)·x, and a longer radicand needs brackets.
    if (c == U'\u221A') return Root(Power());
    if (IsCoefficientName(c)) {
      const auto found = values_.names.find(std::u32string(1, c));
      if (found == values_.names.end()) throw std::invalid_argument("a coefficient without a value");
      return found->second;
    }
    // Small letters after a capital belong to the name, so in "Dx" the x is not read as the
    // variable.
    if (c >= U'A' && c <= U'Z') {
      std::u32string name(1, c);
      while (Peek() >= U'a' && Peek() <= U'z') name += text_[at_++];
      const auto found = values_.names.find(name);
      if (found == values_.names.end()) throw std::invalid_argument("an unknown name");
      return found->second;
    }
    throw std::invalid_argument("not an expression");
  }
  // Collects all digits in one integer and multiplies the denominator by 10 for each digit after
  // the point: 0.25 is 25/100, then 1/4.
  C Number() {
    std::int64_t numerator = 0, denominator = 1;
    bool digits = false, point = false;
    for (; at_ < text_.size(); ++at_) {
      const char32_t c = text_[at_];
      if (c == U'.' && !point) {
        point = true;
      } else if (c >= U'0' && c <= U'9') {
        numerator = Add(Mul(numerator, 10), c - U'0');
        if (point) denominator = Mul(denominator, 10);
        digits = true;
      } else {
        break;
      }
    }
    // Refuses a lone point and a number ending in one, such as "3.".
    if (!digits || text_[at_ - 1] == U'.') throw std::invalid_argument("not a number");
    Q value = Make(numerator, denominator);
    // The key's scientific form: 6.666667E-02.
    if (Peek() == U'E' && at_ + 3 < text_.size() + 1 && (text_[at_ + 1] == U'+' || text_[at_ + 1] == U'-')) {
      const bool down = text_[at_ + 1] == U'-';
      at_ += 2;
      int exponent = 0;
      const std::size_t start = at_;
      while (Peek() >= U'0' && Peek() <= U'9') exponent = exponent * 10 + (text_[at_++] - U'0');
      // A power above 10^18 would not fit 64 bits.
      if (at_ == start || exponent > 18) throw std::invalid_argument("not a number");
      for (int k = 0; k < exponent; ++k) value = down ? value / Q{10, 1} : value * Q{10, 1};
    }
    return Real(value);
  }
  // Gives exact roots only: √(9/4) is 3/2 and √(-4) is 2i. Since the fraction is in lowest terms,
  // it is a square exactly when numerator and denominator both are.
  static C Root(C value) {
    if (!(value.im == Q{})) throw std::invalid_argument("the root of a complex number");
    const Q magnitude = value.re.n < 0 ? -value.re : value.re;
    const std::optional<std::int64_t> n = WholeRoot(magnitude.n), d = WholeRoot(magnitude.d);
    if (!n || !d) throw std::invalid_argument("the root of a number that is no square");
    const Q root = Make(*n, *d);
    return value.re.n < 0 ? C{{}, root} : C{root, {}};
  }
  void Blanks() {
    while (at_ < text_.size() && text_[at_] == U' ') ++at_;
  }
  // Gives the zero character past the end. No branch accepts it, so the readers can look ahead
  // without testing the length.
  char32_t Peek() const { return at_ < text_.size() ? text_[at_] : U'\0'; }

  std::u32string_view text_;
  const Values& values_;
  int sign_;
  std::size_t at_ = 0;
  bool uses_variable_ = false;
};

// A decimal's significant digits and the power of ten of its first: "-0.06666667" has 7
// and -2, "6.666667E-02" too; nothing where the text is no decimal.
struct Digits {
  int count = 0, exponent = 0;
};
std::optional<Digits> SignificantDigitsOf(std::u32string_view text) {
  Digits digits;
  // Positions count digits alone. In "-0.06666667" the point is at 1 and the first nonzero digit
  // at 2, so the exponent is 1 - 2 - 1 = -2. In "6.666667E-02" they are 1 and 0, and the written
  // -2 is added to 0.
  int point = -1, position = 0, first = -1, exponent = 0;
  const std::size_t e = text.find(U'E');
  if (e != std::u32string_view::npos) {
    const std::u32string_view power = text.substr(e + 1);
    if (power.size() < 2 || (power[0] != U'+' && power[0] != U'-')) return std::nullopt;
    for (const char32_t c : power.substr(1)) exponent = exponent * 10 + static_cast<int>(c - U'0');
    if (power[0] == U'-') exponent = -exponent;
    text = text.substr(0, e);
  }
  for (const char32_t c : text) {
    if (c == U'.') {
      point = position;
    } else if (c >= U'0' && c <= U'9') {
      if (first < 0 && c != U'0') first = position;
      // Zeros before the first nonzero digit do not count, while later ones do: 2.50 has three
      // digits.
      if (first >= 0) ++digits.count;
      ++position;
    } else if (c != U'-' || position > 0) {
      return std::nullopt;
    }
  }
  // Zero has no first significant digit and is taken as one digit with exponent 0.
  if (first < 0) return Digits{1, 0};
  if (point < 0) point = position;
  digits.exponent = point - first - 1 + exponent;
  return digits;
}

// Whether `shown`, a decimal of at most `digits` significant digits, is `exact` rounded to
// that many, a half away from zero.
bool CorrectlyRounded(std::u32string_view shown, Q value, Q exact, int digits) {
  const std::optional<Digits> written = SignificantDigitsOf(shown);
  if (!written || written->count > digits) return false;
  // Half a unit of the last allowed place. For 1/15 shown as 0.06666667 with 7 digits it is 10^-8
  // / 2, and the gap of about 3.3e-9 is smaller. The unit depends on the allowed digits, not the
  // written ones, so dropped trailing zeros do no harm.
  const Q half = PowerOfTen(written->exponent - digits + 1) / Q{2, 1};
  const Q gap = Abs(exact - value);
  // A gap of exactly half passes only when the shown value is the larger in size: with two digits,
  // 0.125 may appear as 0.13 but not as 0.12.
  return Less(gap, half) || (gap == half && Less(Abs(exact), Abs(value)));
}

std::u32string_view Trim(std::u32string_view text) {
  while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
  return text;
}

// Gives at least one part, the whole text where the separator does not occur. The parts are views
// into the text, which must outlive them.
std::vector<std::u32string_view> Split(std::u32string_view text, std::u32string_view separator) {
  std::vector<std::u32string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(Trim(text.substr(0, at)));
    if (at == std::u32string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

// Also turns the typographic minus into a plain one, so texts using either sign compare equal.
std::u32string WithoutBlanksOf(std::u32string_view text) {
  std::u32string out;
  for (const char32_t c : text) {
    if (c != U' ') out += c == U'\u2212' ? U'-' : c;
  }
  return out;
}

// The expressions of a chain joined by "=" and "≈", each with whether "≈" comes before it.
std::vector<std::pair<std::u32string_view, bool>> Parts(std::u32string_view chain) {
  std::vector<std::pair<std::u32string_view, bool>> parts;
  bool about = false;
  for (;;) {
    const std::size_t equals = chain.find(U" = "), approx = chain.find(U" \u2248 ");
    // npos is the largest value, so the minimum picks whichever sign comes first and is npos only
    // when neither is left. Both separators are three characters long, hence the step of at + 3
    // below.
    const std::size_t at = std::min(equals, approx);
    parts.emplace_back(Trim(chain.substr(0, at)), about);
    if (at == std::u32string_view::npos) return parts;
    about = at == approx;
    chain.remove_prefix(at + 3);
  }
}

// "-10/3" and "4/6" as their two whole numbers; nothing for any other text.
std::optional<std::pair<std::int64_t, std::int64_t>> LiteralFraction(std::u32string_view text) {
  const std::u32string plain = WithoutBlanksOf(text);
  const std::size_t slash = plain.find(U'/');
  if (slash == std::u32string::npos || slash == 0 || slash + 1 == plain.size()) return std::nullopt;
  std::int64_t parts[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const std::u32string_view digits =
        side == 0 ? std::u32string_view(plain).substr(plain[0] == U'-' ? 1 : 0, slash - (plain[0] == U'-' ? 1 : 0))
                  : std::u32string_view(plain).substr(slash + 1);
    if (digits.empty()) return std::nullopt;
    for (const char32_t c : digits) {
      if (c < U'0' || c > U'9') return std::nullopt;
      parts[side] = Add(Mul(parts[side], 10), c - U'0');
    }
  }
  return std::make_pair(parts[0], parts[1]);
}

// The problems of a job as its worksheet and key print them.
struct Problem {
  std::vector<std::u32string> lines;
  std::vector<std::u32string> answers;
};
struct Job {
  std::u32string title;
  char worksheet = 0;  // 'l', 'q' or 's'
  std::map<int, Problem> problems;
};

// Splits "12. 3x = 6" into 12 and "3x = 6". Digits without a point directly after them are not a
// label.
std::optional<std::pair<int, std::u32string_view>> Numbered(std::u32string_view cell) {
  cell = Trim(cell);
  std::size_t at = 0;
  int number = 0;
  while (at < cell.size() && cell[at] >= U'0' && cell[at] <= U'9') number = number * 10 + (cell[at++] - U'0');
  if (at == 0 || at >= cell.size() || cell[at] != U'.') return std::nullopt;
  return std::make_pair(number, Trim(cell.substr(at + 1)));
}

// Sorts the cells of the printed pages into problems. `row` remembers the numbers of the last
// numbered line, left half first, so an unnumbered line below it continues the same problems: a
// system's second equation or a quadratic's second root. A blank line ends the row.
Job ReadJob(std::string_view bytes) {
  Job job;
  bool key = false;
  std::vector<int> row;
  std::size_t split = 41;
  for (const PrintedPage& page : ReadPrintedPages(bytes)) {
    for (const std::u32string& line : page) {
      const std::u32string_view text = Trim(line);
      if (text.empty()) {
        row.clear();
        continue;
      }
      // Lines are skipped until a known title appears. Without one the title stays empty, and
      // CheckWorkedSolutions refuses the job.
      if (job.title.empty()) {
        for (const auto& [name, worksheet] :
             {std::pair{U"LINEAR EQUATIONS", 'l'}, {U"QUADRATIC EQUATIONS", 'q'}, {U"SYSTEMS OF EQUATIONS", 's'}}) {
          if (text.substr(0, std::u32string_view(name).size()) == name) job.title = text, job.worksheet = worksheet;
        }
        // Where the right half starts: a quadratic's right number stands at column 40, so its left
        // cell is 39 wide.
        split = job.worksheet == 'q' ? 39 : 41;
        continue;
      }
      if (text.substr(0, 10) == U"ANSWER KEY") {
        // Never reset, so everything after the first key heading counts as answers.
        key = true;
        continue;
      }
      const std::u32string_view whole = line;
      const std::u32string_view halves[2] = {whole.substr(0, split), whole.substr(std::min(split, whole.size()))};
      // A label must start in the first or second column, so text set further in is not taken for
      // a new problem.
      const bool numbered = whole.find_first_not_of(U' ') <= 1 && Numbered(halves[0]);
      if (numbered) row.clear();
      if (!numbered && row.empty()) continue;
      for (int half = 0; half < 2; ++half) {
        std::u32string_view cell = Trim(halves[half]);
        if (cell.empty()) continue;
        if (numbered) {
          const auto number = Numbered(cell);
          // A right half without a number adds nothing to `row`, and the size test below then
          // drops the text beneath it.
          if (!number) continue;
          row.push_back(number->first);
          cell = number->second;
        }
        if (static_cast<std::size_t>(half) >= row.size()) continue;
        Problem& problem = job.problems[row[half]];
        (key ? problem.answers : problem.lines).emplace_back(cell);
      }
    }
  }
  return job;
}

// Without "=" the result is empty, which does not evaluate.
std::u32string_view AfterEquals(std::u32string_view answer) {
  const std::size_t at = answer.find(U'=');
  return at == std::u32string_view::npos ? std::u32string_view() : Trim(answer.substr(at + 1));
}

std::optional<C> Evaluate(std::u32string_view text, const Values& values, int sign = 1) {
  return Expression(text, values, sign).Value();
}

// The mathematics of a step: after the colon that ends its words, without a note in
// brackets at its end.
std::u32string_view Mathematics(std::u32string_view step) {
  const std::size_t colon = step.find(U": ");
  if (colon != std::u32string_view::npos) step.remove_prefix(colon + 2);
  const std::size_t note = step.rfind(U" (");
  // A bracket at the end is dropped only if it holds small letters and blanks, with at least one
  // blank. "x = 2 (a double root)" becomes "x = 2", while "(x + 3)" stays for its plus sign.
  if (note != std::u32string_view::npos && step.back() == U')') {
    const std::u32string_view inside = step.substr(note + 2, step.size() - note - 3);
    if (inside.find(U' ') != std::u32string_view::npos &&
        std::all_of(inside.begin(), inside.end(), [](char32_t c) { return c == U' ' || (c >= U'a' && c <= U'z'); })) {
      step = step.substr(0, note);
    }
  }
  return Trim(step);
}

// Holds the state of one problem: its roots, the names defined so far and the checks seen. Check
// is therefore meant to run once per object. The problem and the fault list belong to the caller
// and must outlive it.
class ProblemChecker {
 public:
  ProblemChecker(int number, const Problem& problem, char worksheet, std::vector<std::string>& faults)
      : number_(number), problem_(problem), worksheet_(worksheet), faults_(faults) {}

  void Check(const std::vector<std::u32string>& block) {
    const std::size_t problem_lines = problem_.lines.size();
    // The block repeats the problem's lines first, so it needs at least one line more to hold any
    // working.
    if (block.size() <= problem_lines) return Fault("has no working");
    const auto first = Numbered(block[0]);
    if (!first || first->first != number_) return Fault("does not start with its number");
    for (std::size_t line = 0; line < problem_lines; ++line) {
      const std::u32string_view shown = line == 0 ? first->second : Trim(block[line]);
      if (shown != Trim(problem_.lines[line])) Fault("shows its problem as \"" + Utf8(shown) + "\"");
    }
    // Without roots no step can be tested. FindSolutions has already reported the reason.
    if (!FindSolutions()) return;
    const std::vector<std::u32string> steps = Steps(block, problem_lines);
    // Sized by points_, so this has to follow FindSolutions. A quadratic gets two points by one
    // equation, a system one point by two.
    covered_.assign(points_.size(), std::vector<bool>(problem_.lines.size(), false));
    for (const std::u32string& step : steps) {
      if (IsCheck(step)) {
        CheckCheckStep(step);
      } else {
        CheckStep(step);
      }
    }
    // The answer is the last step that is not a check, so the search runs backwards.
    auto answer = std::find_if(steps.rbegin(), steps.rend(), [](const std::u32string& step) { return !IsCheck(step); });
    if (answer == steps.rend()) return Fault("has no answer");
    CheckAnswerStep(*answer);
    if (std::find_if(answer.base(), steps.end(), [](const std::u32string& step) { return !IsCheck(step); }) !=
        steps.end()) {
      Fault("has a step after its checks");
    }
    for (const std::vector<bool>& equations : covered_) {
      if (std::find(equations.begin(), equations.end(), false) != equations.end()) {
        return Fault("does not check each solution in each equation");
      }
    }
  }

 private:
  static bool IsCheck(std::u32string_view step) { return Trim(step).substr(0, 5) == U"Check"; }

  // The working's steps as written, before they were broken to fit: words ending in ":"
  // joined to the mathematics below, a line going on with "= " to the one above. Words
  // over a step with words of its own head it: "Solve the first equation for y:".
  static std::vector<std::u32string> Steps(const std::vector<std::u32string>& block, std::size_t from) {
    std::vector<std::u32string> steps;
    // True when the line above ended in ":". "Divide by 4:" and "x = 2" then become "Divide by 4:
    // x = 2", with the colon and blank where Mathematics cuts.
    bool words = false;
    for (std::size_t line = from; line < block.size(); ++line) {
      const std::u32string_view text = Trim(block[line]);
      // A line with words of its own is not joined, so the words above it stay a separate step,
      // which CheckStep passes over.
      const bool headed = words && text.find(U": ") != std::u32string_view::npos;
      if (!steps.empty() && ((words && !headed) || text.substr(0, 2) == U"= ")) {
        steps.back() += U' ';
        steps.back() += text;
      } else {
        steps.emplace_back(text);
      }
      words = !text.empty() && text.back() == U':';
    }
    return steps;
  }

  // "Check x = r: ..." puts a solution into each equation it names by substitution, and
  // works its left side out to the right side: one chain per equation, joined by ", ".
  void CheckCheckStep(std::u32string_view step) {
    const std::u32string_view words = step.substr(0, step.find(U": "));
    // A check that mentions the conjugate covers both roots of a complex pair with one
    // calculation.
    const bool conjugate = words.find(U"conjugate") != std::u32string_view::npos;
    for (const std::u32string_view chain : Split(Mathematics(step), U", ")) {
      const std::vector<std::pair<std::u32string_view, bool>> parts = Parts(chain);
      bool uses_variable = false;
      // The chain must hold without values for x, y or any name, so the numbers have to be written
      // in already. Rounded parts are not allowed in a check.
      if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), [](const auto& part) { return part.second; }) ||
          !Holds(chain, Values{}, 1, uses_variable)) {
        return Fault("has a false check: " + Utf8(step));
      }
      bool matched = false;
      for (std::size_t line = 0; line < problem_.lines.size() && !matched; ++line) {
        const std::vector<std::u32string_view> sides = Split(problem_.lines[line], U"=");
        // The first part of the chain tells both which equation is meant and which values were put
        // in. For 4x - 5 = 3, "4·2 - 5" gives x = 2.
        const std::optional<Values> put = Substituted(sides[0], parts.front().first);
        if (!put) continue;
        matched = true;
        const std::optional<C> right = Evaluate(sides[1], Values{}), left = Evaluate(parts.back().first, Values{});
        // The working must arrive at the equation's right side: 4·2 - 5 = 8 - 5 = 3.
        if (!right || !left || !(*left == *right)) return Fault("has a check whose sides differ: " + Utf8(step));
        bool solution = false;
        for (std::size_t point = 0; point < points_.size(); ++point) {
          const Values& at = points_[point];
          const bool same = put->x && *put->x == *at.x && (worksheet_ != 's' || (put->y && *put->y == *at.y));
          const bool conjugated = conjugate && put->x && put->x->re == at.x->re && put->x->im == -at.x->im;
          if (same || conjugated) covered_[point][line] = true;
          // Being the conjugate of a root is not enough here: the value put in must itself be one
          // of the roots.
          solution |= same;
        }
        if (!solution) return Fault("checks what is no solution: " + Utf8(step));
      }
      if (!matched) return Fault("has a check that is not its equation: " + Utf8(step));
    }
  }

  // The values put into `side` to give `substituted`: the side as written, each x or y a
  // number or a bracket, after a coefficient with "·" and a fraction bracketed; nothing
  // where it is not so made.
  static std::optional<Values> Substituted(std::u32string_view side, std::u32string_view substituted) {
    const std::u32string from = WithoutBlanksOf(side), to = WithoutBlanksOf(substituted);
    auto digit = [](char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.'; };
    Values put;
    std::size_t at = 0;
    for (std::size_t k = 0; k < from.size(); ++k) {
      const char32_t c = from[k];
      if (c != U'x' && c != U'y') {
        if (at >= to.size() || to[at] != c) return std::nullopt;
        ++at;
        continue;
      }
      // After a coefficient the value needs "·" or a bracket. Otherwise 4x with 2 put in could be
      // written 42.
      const bool after_coefficient = k > 0 && digit(from[k - 1]);
      if (after_coefficient) {
        if (at < to.size() && to[at] == U'\u00B7') {
          ++at;
        } else if (at >= to.size() || to[at] != U'(') {
          return std::nullopt;
        }
      }
      const std::size_t start = at;
      if (at < to.size() && to[at] == U'(') {
        // Counts depth, so nested brackets are taken as one value. Text that ends before the
        // bracket closes is refused.
        for (int depth = 0; at < to.size(); ++at) {
          depth += to[at] == U'(' ? 1 : to[at] == U')' ? -1 : 0;
          if (depth == 0) break;
        }
        if (at == to.size()) return std::nullopt;
        ++at;
      } else {
        // A negative value stands bare only at the very start: "-8 + 12" for x + 12.
        // A fraction too, where no coefficient goes before it: "- 3/2" for -x.
        if (at == 0 && at < to.size() && to[at] == U'-') ++at;
        while (at < to.size() && (digit(to[at]) || (!after_coefficient && to[at] == U'/'))) ++at;
      }
      const std::optional<C> value = Evaluate(std::u32string_view(to).substr(start, at - start), Values{});
      std::optional<C>& slot = c == U'x' ? put.x : put.y;
      // A variable that occurs twice, as in x² - 6x, must get the same value both times.
      if (!value || (slot && !(*slot == *value))) return std::nullopt;
      slot = value;
    }
    if (at != to.size()) return std::nullopt;
    return put;
  }
  void Fault(const std::string& what) { faults_.push_back("problem " + std::to_string(number_) + " " + what); }

  // The key's solution, held to the problem's own equations.
  bool FindSolutions() {
    std::vector<C> answers;
    Values none;
    for (const std::u32string& answer : problem_.answers) {
      const std::optional<C> value = Evaluate(AfterEquals(answer), none);
      // The comma reports the fault and then returns false, a form used throughout this method.
      if (!value) return Fault("has a key answer that does not read: " + Utf8(answer)), false;
      answers.push_back(*value);
    }
    // Sets how many digits a part after "≈" may show, taken from the key's first answer. A key
    // answer that is no plain decimal, such as a fraction, leaves the default of 7.
    if (const auto digits = SignificantDigitsOf(WithoutBlanksOf(AfterEquals(problem_.answers.front())))) {
      key_digits_ = digits->count;
    }
    if (worksheet_ == 's') {
      if (answers.size() != 2) return Fault("has no x and y in the key"), false;
      points_.push_back(Values{answers[0], answers[1], {}});
    } else if (worksheet_ == 'l') {
      // The key may round: the root is the equation's own, held to the key's decimal.
      const std::optional<C> at0 = Side(Values{Real({0, 1}), {}, {}}), at1 = Side(Values{Real({1, 1}), {}, {}});
      if (!at0 || !at1 || answers.size() != 1) return Fault("is no linear equation"), false;
      // Left side minus right side is a straight line in x, so its values at 0 and 1 give the
      // root. For 4x - 5 = 3 they are -8 and -4, and the root is 8 / 4 = 2.
      const C root = (C{} - *at0) / (*at1 - *at0);
      // Floating point serves only to compare with a rounded key. The point stored below is the
      // exact root, so the steps are still tested exactly.
      const double gap = std::abs(Approximately(root.re) - Approximately(answers[0].re));
      if (!(root == answers[0]) && gap > 1e-6 * std::max(1.0, std::abs(Approximately(root.re)))) {
        return Fault("has a key answer that is not its root"), false;
      }
      points_.push_back(Values{root, {}, {}});
    } else {
      for (const C& answer : answers) points_.push_back(Values{answer, {}, {}});
    }
    // Every point must satisfy every equation exactly, which also shows that the key's answers are
    // true roots before any step is judged by them.
    for (const Values& point : points_) {
      for (const std::u32string& line : problem_.lines) {
        const std::vector<std::u32string_view> sides = Split(line, U"=");
        std::optional<C> left, right;
        if (sides.size() == 2) left = Evaluate(sides[0], point), right = Evaluate(sides[1], point);
        if (!left || !right || !(*left == *right)) return Fault("has a key answer that does not solve it"), false;
      }
    }
    return true;
  }
  // Left side minus right side of the first equation, which is 0 at a root.
  std::optional<C> Side(const Values& at) const {
    const std::vector<std::u32string_view> sides = Split(problem_.lines.front(), U"=");
    if (sides.size() != 2) return std::nullopt;
    const std::optional<C> left = Evaluate(sides[0], at), right = Evaluate(sides[1], at);
    if (!left || !right) return std::nullopt;
    return *left - *right;
  }

  // A chain of expressions joined by "=" (exactly) or "≈" (a decimal rounded from the part
  // before it), true at `point` with ± taken as `sign`.
  bool Holds(std::u32string_view chain, const Values& point, int sign, bool& uses_variable) {
    const std::vector<std::pair<std::u32string_view, bool>> parts = Parts(chain);
    if (parts.size() < 2) return false;
    std::optional<C> previous;
    for (const auto& [text, rounded] : parts) {
      Expression expression(text, point, sign);
      const std::optional<C> value = expression.Value();
      uses_variable |= expression.uses_variable();
      if (!value) return false;
      if (previous && !rounded && !(*value == *previous)) return false;
      // "≈" is refused between equal values, which call for "=", and between values that are not
      // real.
      if (previous && rounded &&
          (*value == *previous || !(value->im == Q{}) || !(previous->im == Q{}) ||
           !CorrectlyRounded(text, value->re, previous->re, key_digits_))) {
        return false;
      }
      previous = value;
    }
    return true;
  }

  // Recognises special steps by their wording first and leaves the rest to the general test at the
  // end. The order matters: "a = 6, b = -1" sent to the general test would fail for want of the
  // names it is meant to define.
  void CheckStep(std::u32string_view step) {
    // Words whose mathematics goes on the next line.
    if (step.back() == U':') return;
    const std::u32string_view mathematics = Mathematics(step);
    std::vector<std::u32string_view> chains;
    for (const std::u32string_view alternative : Split(mathematics, U" or ")) {
      for (const std::u32string_view chain : Split(alternative, U", ")) chains.push_back(chain);
    }
    if (step.find(U"product is ") != std::u32string_view::npos) return CheckTwoNumbers(step);
    // What completing the square adds, worked out in its words: "Add (b/2)² = (-36/2)² = 324 to".
    if (const std::u32string_view words = U"Add (b/2)\u00B2 = "; step.substr(0, words.size()) == words) {
      // Takes the chain between the opening words and " to both sides", here "(-36/2)² = 324". A
      // true one does not return, so the rest of the step is still tested below.
      const std::u32string_view added = step.substr(words.size(), step.find(U" to both sides") - words.size());
      bool uses_variable = false;
      if (!Holds(added, Values{}, 1, uses_variable)) return Fault("has a false step: " + Utf8(step));
    }
    // The quadratic formula's coefficients, named as the problem gives them.
    if (std::all_of(chains.begin(), chains.end(), [](std::u32string_view chain) {
          return chain.size() > 4 && IsCoefficientName(chain[0]) && chain.substr(1, 3) == U" = ";
        })) {
      return DefineCoefficients(step, chains);
    }
    // A name the working defines: D = 2·(-1) - 3·4 = -14.
    if (chains.size() == 1) {
      const std::size_t equals = chains[0].find(U" = ");
      const std::u32string_view name = chains[0].substr(0, equals);
      if (equals != std::u32string_view::npos && !name.empty() && name[0] >= U'A' && name[0] <= U'Z') {
        bool uses_variable = false;
        const std::u32string_view rest = chains[0].substr(equals + 3);
        // The part after the name needs at least two expressions, as Holds refuses a chain of one.
        if (!Holds(rest, points_.front(), 1, uses_variable)) return Fault("has a false step: " + Utf8(step));
        const std::vector<std::u32string_view> parts = Split(rest, U" = ");
        // Stored with every point, so later steps can use the name at whichever root they are
        // tested.
        for (Values& point : points_) point.names[std::u32string(name)] = *Evaluate(parts.back(), point);
        return;
      }
    }
    // Each root satisfies some equation of the line, and each equation (either sign of a
    // ±) some root; one without x or y holds as it stands.
    std::vector<std::pair<std::u32string_view, int>> candidates;
    // A chain with ± stands for two equations, so it is tested once with each sign.
    for (const std::u32string_view chain : chains) {
      candidates.emplace_back(chain, 1);
      if (chain.find(U'\u00B1') != std::u32string_view::npos) candidates.emplace_back(chain, -1);
    }
    // For roots 2 and 3, "x = 2 or x = 3" passes because each chain holds at one root and both
    // roots are met. "x = 2" alone is true at one root but leaves the other unmet.
    std::vector<bool> point_met(points_.size(), false);
    for (const auto& [chain, sign] : candidates) {
      bool met = false, uses_variable = false;
      for (std::size_t point = 0; point < points_.size(); ++point) {
        if (Holds(chain, points_[point], sign, uses_variable)) met = true, point_met[point] = true;
      }
      if (!met || (!uses_variable && !Holds(chain, points_.front(), sign, uses_variable))) {
        return Fault("has a false step: " + Utf8(step));
      }
      // A line without x or y says nothing about the roots, so it cannot lose one.
      if (!uses_variable) std::fill(point_met.begin(), point_met.end(), true);
    }
    if (std::find(point_met.begin(), point_met.end(), false) != point_met.end()) {
      Fault("has a step that loses a root: " + Utf8(step));
    }
  }

  // "Two numbers whose product is a·c = 6·(-12) = -72 and whose sum is b = -1: 8 and -9".
  // Each "=" of the product and the sum holds, a, b and c the problem's own.
  void CheckTwoNumbers(std::u32string_view step) {
    const std::optional<Values> named = Coefficients();
    // Cuts out the text between two phrases, tests it as a chain with the problem's a, b and c,
    // and gives its last part: "a·c = 6·(-12) = -72" gives -72. A bare number has no "=" and is
    // simply evaluated.
    auto last_value = [&](std::u32string_view from, std::u32string_view to) -> std::optional<C> {
      const std::size_t start = step.find(from), end = step.find(to, start);
      if (start == std::u32string_view::npos || end == std::u32string_view::npos) return std::nullopt;
      const std::u32string_view chain = step.substr(start + from.size(), end - start - from.size());
      const std::size_t equals = chain.rfind(U" = ");
      bool uses_variable = false;
      if (equals != std::u32string_view::npos && (!named || !Holds(chain, *named, 1, uses_variable))) {
        return std::nullopt;
      }
      return Evaluate(equals == std::u32string_view::npos ? chain : chain.substr(equals + 3), Values{});
    };
    const std::optional<C> product = last_value(U"product is ", U" and whose sum is ");
    const std::optional<C> sum = last_value(U" and whose sum is ", U": ");
    const std::vector<std::u32string_view> numbers = Split(Mathematics(step), U" and ");
    std::optional<C> first, second;
    if (numbers.size() == 2) first = Evaluate(numbers[0], Values{}), second = Evaluate(numbers[1], Values{});
    // In the example above, 8·(-9) is -72 and 8 + (-9) is -1.
    if (!product || !sum || !first || !second || !(*first * *second == *product) || !(*first + *second == *sum)) {
      Fault("has a false step: " + Utf8(step));
    }
  }

  // The quadratic's a, b and c as names, from the equation's values at -1, 0 and 1.
  std::optional<Values> Coefficients() const {
    const std::optional<C> at0 = Side(Values{Real({0, 1}), {}, {}}), at1 = Side(Values{Real({1, 1}), {}, {}}),
                           minus1 = Side(Values{Real({-1, 1}), {}, {}});
    if (worksheet_ != 'q' || !at0 || !at1 || !minus1) return std::nullopt;
    const C half{{1, 2}, {}};
    Values named;
    // The values at 1 and -1 are a + b + c and a - b + c, so half their sum less c is a, and half
    // their difference is b. For 6x² - x - 12 they are -7 and -5, with -12 at 0, which gives a = 6
    // and b = -1.
    named.names = {{U"a", (*at1 + *minus1) * half - *at0}, {U"b", (*at1 - *minus1) * half}, {U"c", *at0}};
    return named;
  }

  void DefineCoefficients(std::u32string_view step, const std::vector<std::u32string_view>& chains) {
    const std::optional<Values> coefficients = Coefficients();
    if (!coefficients) return Fault("names coefficients it has not: " + Utf8(step));
    for (const std::u32string_view chain : chains) {
      // Skips the letter and " = ". The text may use names that earlier steps have defined.
      const std::optional<C> value = Evaluate(chain.substr(4), points_.front());
      if (!value || !(*value == coefficients->names.at(std::u32string(1, chain[0])))) {
        return Fault("misnames a coefficient: " + Utf8(step));
      }
      for (Values& point : points_) point.names[std::u32string(1, chain[0])] = *value;
    }
  }

  // The answer step ends on the key's answers: the same values, each exact one in lowest
  // terms, and a rounded one within a unit of the key's last digit (the key's single
  // precision may miss by that).
  void CheckAnswerStep(std::u32string_view step) {
    std::vector<C> given;
    std::map<char32_t, C> by_variable;
    std::optional<std::u32string_view> rounded;
    for (const std::u32string_view alternative : Split(Mathematics(step), U" or ")) {
      for (const std::u32string_view chain : Split(alternative, U", ")) {
        const std::vector<std::pair<std::u32string_view, bool>> parts = Parts(chain);
        if (parts.size() < 2) return Fault("does not end on its answer");
        std::size_t exact = parts.size() - 1;
        // With "≈" at the end, the part before it is the exact answer and is the one collected.
        // The decimal is kept for comparison with a rounded key.
        if (parts.back().second) rounded = parts.back().first, --exact;
        const std::u32string_view text = parts[exact].first;
        // A real answer with a "/" is one fraction in lowest terms: not 4/6, nor 54/(-10).
        const bool real_fraction = text.find(U'/') != std::u32string_view::npos && text.find(U'i') == std::u32string_view::npos;
        const auto fraction = LiteralFraction(text);
        // 4/6 fails through its gcd of 2, 54/(-10) because it does not read as a literal fraction.
        if (real_fraction && (!fraction || fraction->second < 2 || std::gcd(fraction->first, fraction->second) != 1)) {
          Fault("gives its answer " + Utf8(text) + " not in lowest terms");
        }
        const bool both = text.find(U'\u00B1') != std::u32string_view::npos;
        // An answer with ± gives two values, the plus one first, which matters for the order test
        // at the end.
        for (const int sign : {1, -1}) {
          if (sign < 0 && !both) break;
          const std::optional<C> value = Evaluate(text, Values{}, sign);
          if (!value) return Fault("does not end on its answer");
          given.push_back(*value);
          if (worksheet_ == 's') by_variable[chain[0]] = *value;
        }
      }
    }
    std::vector<C> keyed;
    // FindSolutions has already evaluated these answers without fault, so each has a value here.
    for (const std::u32string& answer : problem_.answers) keyed.push_back(*Evaluate(AfterEquals(answer), Values{}));
    // Compares without regard to order but with regard to number: a matched value is removed, so a
    // double root has to be found twice. The lists are passed by value because one is used up.
    auto same = [](std::vector<C> a, std::vector<C> b) {
      for (const C& value : a) {
        const auto found = std::find(b.begin(), b.end(), value);
        if (found == b.end()) return false;
        b.erase(found);
      }
      return b.empty();
    };
    bool sound = false;
    if (worksheet_ == 's') {
      // The key's first answer is x and its second y.
      sound = by_variable.size() == 2 && by_variable.count(U'x') && by_variable[U'x'] == keyed[0] &&
              by_variable.count(U'y') && by_variable[U'y'] == keyed[1];
    } else if (worksheet_ == 'l' && rounded) {
      const std::u32string_view key = AfterEquals(problem_.answers.front());
      // The unit of the key's last digit is 10^(exponent - count + 1). For 6.666667E-02 that is
      // 10^(-2 - 7 + 1) = 10^-8, and a difference of exactly one unit still passes.
      const std::optional<Digits> digits = SignificantDigitsOf(WithoutBlanksOf(key));
      const std::optional<C> shown = Evaluate(*rounded, Values{});
      sound = given.size() == 1 && given[0] == *points_.front().x && digits && shown &&
              !Less(PowerOfTen(digits->exponent - digits->count + 1), Abs(shown->re - keyed[0].re));
    } else {
      // A double root may be stated once, though the key prints it twice.
      sound = same(given, keyed) || (given.size() == 1 && keyed.size() == 2 && keyed[0] == keyed[1] && given[0] == keyed[0]);
    }
    if (!sound) return Fault("ends on " + Utf8(step) + ", not the key's answer");
    if (worksheet_ == 'q' && given.size() == 2 && !(given[0] == keyed[0] && given[1] == keyed[1])) {
      Fault("gives its roots out of the key's order: " + Utf8(step));
    }
  }

  int number_;
  const Problem& problem_;
  char worksheet_;
  std::vector<std::string>& faults_;
  // One entry per key answer, or a single one with x and y for a system. Names defined by the
  // steps are kept in each entry.
  std::vector<Values> points_;
  std::vector<std::vector<bool>> covered_;  // by point, by equation
  int key_digits_ = 7;
};

}  // namespace

std::vector<std::string> CheckWorkedSolutions(std::string_view solutions, std::string_view job_bytes) {
  std::vector<std::string> faults;
  const Job job = ReadJob(job_bytes);
  // With no title or problems there is nothing to compare with, so this one fault is returned
  // alone.
  if (job.title.empty() || job.problems.empty()) return {"the job is no worksheet job"};

  for (std::size_t start = 0; start < solutions.size();) {
    // Walks the raw bytes, because the last line too must end in a carriage return and line feed.
    // The length is counted without those two.
    const std::size_t end = solutions.find("\r\n", start);
    if (end == std::string_view::npos) return {"the solutions do not end with a line end"};
    if (end - start > 80) faults.push_back("a line is longer than 80 columns");
    start = end + 2;
  }

  const std::vector<PrintedPage> pages = ReadPrintedPages(solutions);
  const std::u32string heading = job.title + U" - SOLUTIONS";
  int next = 1;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const PrintedPage& lines = pages[page];
    // The title first, the sheet on its line (later pages) or two lines on (the first).
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::u32string& line) { return !Trim(line).empty(); });
    const bool titled = first != lines.end() && Trim(*first).substr(0, heading.size()) == heading;
    const bool sheet = titled && (first->find(U"SHEET #") != std::u32string::npos ||
                                  (lines.end() - first > 2 && (first + 2)->substr(0, 7) == U"SHEET #"));
    if (!sheet) {
      faults.push_back("page " + std::to_string(page + 1) + " has no heading with the title, SOLUTIONS and the sheet");
    }
    for (std::size_t at = 0; at < lines.size(); ++at) {
      const auto numbered = lines[at].find_first_not_of(U' ') <= 1 ? Numbered(lines[at]) : std::nullopt;
      if (!numbered) continue;
      std::vector<std::u32string> block;
      // A block runs up to the first blank line. The outer loop's increment then steps over that
      // line.
      for (; at < lines.size() && !Trim(lines[at]).empty(); ++at) block.push_back(lines[at]);
      // No blank line before the page ends means the problem was not finished on it.
      if (at == lines.size()) faults.push_back("problem " + std::to_string(numbered->first) + " runs off its page");
      if (numbered->first != next) faults.push_back("problem " + std::to_string(numbered->first) + " is out of order");
      // Goes on from the number found, so one missing problem gives one fault here and not one for
      // each problem after it.
      next = numbered->first + 1;
      const auto problem = job.problems.find(numbered->first);
      if (problem == job.problems.end()) {
        faults.push_back("problem " + std::to_string(numbered->first) + " is not on the worksheet");
        continue;
      }
      // A new object for each problem keeps roots and names from carrying over.
      ProblemChecker(numbered->first, problem->second, job.worksheet, faults).Check(block);
    }
  }
  // Problems missing at the end break no order, so they show only here: with 18 problems the next
  // number must be 19.
  if (next != static_cast<int>(job.problems.size()) + 1) faults.push_back("the solutions do not hold every problem");
  return faults;
}

}  // namespace quorvane::testing_support
