/*
 * Turns the text of equations and answers into exact values, and exact values back into the text
 * of a worked step. ParseEquation drives a small cursor, EquationText, through a left side, an
 * equals sign and a right side; the answer parsers cut their text at the equals sign instead.
 * Input of the wrong form yields an empty optional rather than an exception raised here. On the
 * writing side a term's sign becomes its operator and only the magnitude is printed after it, and
 * the functions append to the caller's string so that a sentence can be built up in pieces.
 */
#include "solutions/working.h"

namespace quorvane {
namespace {

// A forward-only cursor that views the text without copying it, so the characters must outlive the
// object.
class EquationText {
 public:
  explicit EquationText(std::string_view text) : text_(text) {}

  // Reads signed terms until one is not followed by + or -, and leaves that character unread for
  // the caller. On "2x - 3y = 7" it stores x = 2 and y = -3 and stops at the equals sign.
  std::optional<EquationSide> Side() {
    EquationSide side;
    bool first = true;
    for (;;) {
      SkipBlanks();
      int sign = 1;
      // Only the first term may come without a sign, and its sign may only be a minus; a leading
      // plus is refused.
      if (!first || Peek() == '-') {
        if (Peek() != '+' && Peek() != '-') break;
        if (first && Peek() == '+') return std::nullopt;
        sign = Get() == '-' ? -1 : 1;
        SkipBlanks();
      }
      if (!Term(side, sign)) return std::nullopt;
      first = false;
    }
    if (first) return std::nullopt;
    return side;
  }
  // On a mismatch the blanks are consumed but the character is not, so another reading can still
  // be tried.
  bool Take(char c) {
    SkipBlanks();
    if (Peek() != c) return false;
    Get();
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }

 private:
  bool Term(EquationSide& side, int sign) {
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.')) ++at_;
    // A bare variable counts as one of it, so "x" reads as 1x; digits, when there are any, replace
    // this.
    std::optional<ExactRational> coefficient = ExactRational(1);
    if (at_ > start) coefficient = ParseExactRational(text_.substr(start, at_ - start));
    if (!coefficient) return false;
    ExactRational* slot = &side.constant;
    if (Peek() == 'x') {
      Get();
      slot = &side.x;
      if (Peek() == kSquared[0]) {
        Get();
        slot = &side.squared;
      }
    } else if (Peek() == 'y') {
      Get();
      slot = &side.y;
    } else if (at_ == start) {
      // Neither a digit nor a variable was found, which also covers an empty side and a sign with
      // nothing after it.
      return false;
    }
    // A filled slot means a repeated term, so "2x + 3x" is refused rather than summed.
    if (slot->Sign() != 0) return false;
    *slot = sign < 0 ? -*coefficient : *coefficient;
    // "0x" is refused, but a constant of zero is accepted so that "= 0" can be read.
    return slot->Sign() != 0 || slot == &side.constant;
  }
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  // The null character at the end matches none of the characters tested for, so callers need no
  // bounds check. Get has none either and may be called only after Peek has matched.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  char Get() { return text_[at_++]; }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  // Without this return, text made of blanks only would pass npos to substr, which throws.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') + 1 - start);
}

}  // namespace

std::optional<Equation> ParseEquation(std::string_view text) {
  EquationText equation(text);
  const std::optional<EquationSide> left = equation.Side();
  if (!left || !equation.Take('=')) return std::nullopt;
  const std::optional<EquationSide> right = equation.Side();
  // Requiring the end rejects a second equals sign or stray text after an otherwise complete
  // equation.
  if (!right || !equation.AtEnd()) return std::nullopt;
  return Equation{*left, *right};
}

std::string_view AnswerValue(std::string_view text) {
  const std::size_t equals = text.find('=');
  // An answer without an equals sign and one with nothing after it both give an empty view.
  return equals == std::string_view::npos ? std::string_view() : Trimmed(text.substr(equals + 1));
}

std::optional<ExactRational> ParseAnswer(std::string_view text, char variable) {
  text = Trimmed(text);
  // The equals sign must follow the variable with at most blanks between, so "x=3" and "x = 3"
  // pass and "xy = 3" does not.
  if (text.size() < 2 || text[0] != variable || Trimmed(text.substr(1)).substr(0, 1) != "=") return std::nullopt;
  return ParseExactRational(AnswerValue(text));
}

std::optional<ExactComplex> ParseComplexAnswer(std::string_view text) {
  text = Trimmed(text);
  if (text.substr(0, 1) != "x") return std::nullopt;
  const std::string_view value = AnswerValue(text);
  // Starts at the second character so that the real part's own minus is not taken for the
  // operator: in "-2 + 3i" it finds index 3. The npos test must come before back(), which is
  // undefined on an empty value.
  const std::size_t operation = value.find_first_of("+-", 1);
  if (operation == std::string_view::npos || value.back() != 'i') return std::nullopt;
  const std::optional<ExactRational> real = ParseExactRational(Trimmed(value.substr(0, operation)));
  // Drops the operator and the final i: "-2 + 3i" has 7 characters, so 7 - 3 - 2 = 2 remain, " 3",
  // trimmed to "3". Nothing left means a bare i, taken as 1 below.
  std::string_view imaginary = Trimmed(value.substr(operation + 1, value.size() - operation - 2));
  const std::optional<ExactRational> magnitude = imaginary.empty() ? ExactRational(1) : ParseExactRational(imaginary);
  // The sign belongs to the operator, so a second one, as in "2 + -3i", is refused.
  if (!real || !magnitude || magnitude->Sign() < 0 || (!imaginary.empty() && imaginary[0] == '-')) return std::nullopt;
  return ExactComplex{*real, value[operation] == '-' ? -*magnitude : *magnitude};
}

// A magnitude of 1 is dropped before a variable but kept for a constant, and a fraction is
// bracketed only before a variable: "(3/2)x", but " + 1/2". A zero coefficient would be written
// out, so callers skip zeros first.
void AppendTerm(std::string& out, ExactRational coefficient, std::string_view variable, bool first, NumberStyle style) {
  if (first) {
    if (coefficient.Sign() < 0) out += '-';
  } else {
    out += coefficient.Sign() < 0 ? " - " : " + ";
  }
  const ExactRational magnitude = coefficient.Magnitude();
  if (variable.empty() || !(magnitude == ExactRational(1))) {
    const bool bracketed = !variable.empty() && WrittenAsFraction(magnitude, style);
    if (bracketed) out += '(';
    AppendExactRational(out, magnitude, style);
    if (bracketed) out += ')';
  }
  out += variable;
}

void AppendSide(std::string& out, const EquationSide& side, NumberStyle style) {
  bool first = true;
  const std::pair<ExactRational, std::string_view> terms[] = {
      {side.squared, "x\xFD"}, {side.x, "x"}, {side.y, "y"}, {side.constant, ""}};
  for (const auto& [coefficient, variable] : terms) {
    if (coefficient.Sign() == 0) continue;
    AppendTerm(out, coefficient, variable, first, style);
    first = false;
  }
  // With every term zero the side still needs something to show.
  if (first) out += '0';
}

void AppendFactor(std::string& out, ExactRational value, NumberStyle style) {
  // Brackets keep a minus from running into the multiplication sign or an operator, and hold a
  // fraction together as one factor.
  const bool bracketed = value.Sign() < 0 || WrittenAsFraction(value, style);
  if (bracketed) out += '(';
  AppendExactRational(out, value, style);
  if (bracketed) out += ')';
}

void AppendComplex(std::string& out, const ExactComplex& value, NumberStyle style) {
  if (value.imaginary.Sign() == 0) return AppendExactRational(out, value.real, style);
  // Without a real part the imaginary one opens the text, giving "3i" or "-i" rather than " + 3i".
  const bool real = value.real.Sign() != 0;
  if (real) AppendExactRational(out, value.real, style);
  AppendTerm(out, value.imaginary, "i", !real, style);
}

namespace {

ExactComplex Times(const ExactComplex& a, const ExactComplex& b) {
  // Uses i·i = -1: (1 + 2i) times itself gives 1 - 4 = -3 and 2 + 2 = 4, that is -3 + 4i.
  return {a.real * b.real - a.imaginary * b.imaginary, a.real * b.imaginary + a.imaginary * b.real};
}

}  // namespace

ExactComplex AppendSubstitutedSide(std::string& out, const EquationSide& side, const ExactComplex& x, ExactRational y,
                                   NumberStyle style) {
  struct Term {
    ExactRational coefficient;
    ExactComplex value;  // of the variable, 1 for the constant
    bool squared, variable;
  };
  const Term terms[] = {{side.squared, x, true, true},
                        {side.x, x, false, true},
                        {side.y, {y, {}}, false, true},
                        {side.constant, {ExactRational(1), {}}, false, false}};
  // Marks where this call's text begins, as `out` may already hold a sentence. It tells whether a
  // value opens the text, and bounds the comparison at the end.
  const std::size_t start = out.size();
  std::string worked;
  ExactComplex sum;
  bool first = true, first_worked = true;
  for (const Term& term : terms) {
    if (term.coefficient.Sign() == 0) continue;
    if (first) {
      if (term.coefficient.Sign() < 0) out += '-';
    } else {
      out += term.coefficient.Sign() < 0 ? " - " : " + ";
    }
    first = false;
    const ExactRational magnitude = term.coefficient.Magnitude();
    if (!term.variable || !(magnitude == ExactRational(1))) {
      // A fraction is bracketed as a factor only: "(3/2)·x", but "+ 1/2".
      (term.variable && WrittenAsFraction(magnitude, style) ? AppendFactor : AppendExactRational)(out, magnitude, style);
      if (term.variable) out += kTimes;
    }
    if (term.variable) {
      if (term.value.imaginary.Sign() != 0) {
        out += '(';
        AppendComplex(out, term.value, style);
        out += ')';
      } else if (!term.squared && magnitude == ExactRational(1) &&
                 (term.value.real.Sign() >= 0 || out.size() == start)) {
        // A minus already written for the coefficient makes `out` longer than `start`, so a
        // negative value after it still gets its brackets, as in "-(-8)".
        AppendExactRational(out, term.value.real, style);  // "-8 + 12", "+ 3/2": no bracket needed
      } else {
        AppendFactor(out, term.value.real, style);
      }
      if (term.squared) out += kSquared;
    }
    // The square is taken before the coefficient is applied, so a minus in front is not squared.
    // The constant's value of 1 lets the same formula cover it.
    const ExactComplex power = term.squared ? Times(term.value, term.value) : term.value;
    const ExactComplex value = Times(power, {term.coefficient, {}});
    sum = {sum.real + value.real, sum.imaginary + value.imaginary};
    // A complex product adds up to two worked terms, one real and one imaginary, with zero parts
    // left out.
    for (const auto& [part, unit] : {std::pair{value.real, ""}, std::pair{value.imaginary, "i"}}) {
      if (part.Sign() == 0) continue;
      AppendTerm(worked, part, unit, first_worked, style);
      first_worked = false;
    }
  }
  if (first_worked) worked.assign(1, '0');
  std::string total;
  AppendComplex(total, sum, style);
  // Worked terms that only lose the brackets of the values put in show nothing new.
  std::string put(std::string_view(out).substr(start));
  std::erase_if(put, [](char c) { return c == '(' || c == ')'; });
  // The middle stage appears only if it differs from both neighbours. 2x at 3 gives "2·3 = 6"
  // without a second 6, and x + 1 at 2 + i goes from "(2 + i) + 1" straight to "3 + i".
  if (worked != put && worked != total) out.append(" = ").append(worked);
  out.append(" = ").append(total);
  return sum;
}

}  // namespace quorvane
