/*
 * Judges a typed answer against the exact one as right, wrong, incomplete or unreadable.
 * JudgeAnswer leads the way: Tokens splits the text, ReadParts cuts it at the joins, and ReadPart
 * works each piece out with Expression in exact complex rationals. The judge of the worksheet then
 * compares the values through MatchOf and words the verdict with Right or Wrong. What cannot be
 * read throws Unreadable from any depth, and JudgeAnswer turns that into a verdict, so the steps
 * between carry no error results. An expression yields a list of one or two values, which is how ±
 * passes through the arithmetic.
 */
#include "check/answer_judge.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "solutions/solutions.h"

namespace quorvane {

// The 2 places promised here are also written in MatchOf and in the message of Wrong, so the three
// have to change together. Signs outside ASCII are spelled as UTF-8 bytes, and a hex escape
// swallows any hex digit that follows it, so such a character must not stand right after one.
const char kAnswerRules[] =
    "An answer is a number or an expression of numbers (whole, decimal, fractions such as 3/4, mixed numbers such "
    "as 1 1/2), + and -, * or \xC2\xB7 and /, brackets, i and \xC2\xB1 (or +- or +/-), with \"x =\" or \"y =\" "
    "before it if you like. A linear equation wants the value of x; a quadratic both roots in any order, joined by "
    "\",\", \";\", \"or\" or \"and\", or written with \xC2\xB1 (a double root once is enough); a system "
    "\"x = \xE2\x80\xA6, y = \xE2\x80\xA6\" in either order, or the pair (x, y). Equal values count: 4/2 for 2 "
    "and .5 for 1/2 are right. Where the exact answer's decimals do not end, a decimal of at least 2 places counts "
    "when it is the answer rounded or cut at its places. Answers are checked exactly, and what cannot be read is "
    "never called wrong.";

namespace {

// Each token takes at least one byte, so this length also bounds how deep the brackets and signs
// can make Expression recurse.
constexpr std::size_t kLongestAnswer = 200;  // bytes
// The largest number of 18 digits is below 10^18 and fits in 64 bits with room to spare; 19 digits
// could pass 9.22 * 10^18 and overflow. Leading zeros count as digits too.
constexpr int kMostDigits = 18;

// Thrown by the reading steps and the judges; `why` is worded to follow "Unreadable: " in the
// message.
struct Unreadable {
  std::string why;
};

// kJoin stands for a comma, a semicolon, "or" and "and" alike, so the later steps do not tell them
// apart.
enum class Token { kNumber, kPlus, kMinus, kPlusMinus, kTimes, kDivide, kOpen, kClose, kI, kX, kY, kEquals, kJoin };

struct Lexeme {
  Token token;
  ExactRational value;  // of a number
  int places = -1;      // a decimal's places; 0 for a whole number; -1 for a mixed number
  std::string text;
};

Lexeme Sign(Token token) { return {token, {}, -1, {}}; }

std::string Quoted(std::string_view text) { return "\xE2\x80\x9C" + std::string(text) + "\xE2\x80\x9D"; }

// Plain ASCII tests, independent of the locale; the bytes of a UTF-8 character are outside both
// ranges, whether char is signed or not.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The digits from `at`, as a whole number.
std::int64_t Digits(std::string_view text, std::size_t& at, int& count) {
  std::int64_t value = 0;
  count = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    // The count is checked before the digit is added, so `value` never overflows.
    if (++count > kMostDigits) throw Unreadable{"a number with too many digits"};
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

std::int64_t PowerOfTen(int places) {
  std::int64_t power = 1;
  while (places-- > 0) power *= 10;
  return power;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// A number from `at`: "12", "1.5", ".5", or a mixed number "1 1/2".
Lexeme ReadNumber(std::string_view text, std::size_t& at) {
  // `at` moves past what was read, and the text from `start` is kept as typed for AsTheKeyWrites.
  // No sign is read here: in "-1 1/2" the minus is a token of its own and negates the whole 3/2.
  const std::size_t start = at;
  int whole_digits = 0, decimal_digits = 0;
  const std::int64_t whole = Digits(text, at, whole_digits);
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::int64_t decimals = Digits(text, at, decimal_digits);
    if (whole_digits + decimal_digits == 0) throw Unreadable{"cannot read " + Quoted(".")};
    // Each side has passed its own limit, but the two are put into one numerator, so their digits
    // together must also fit. "1.25" becomes (1 * 100 + 25) / 100.
    if (whole_digits + decimal_digits > kMostDigits) throw Unreadable{"a number with too many digits"};
    const std::int64_t scale = PowerOfTen(decimal_digits);
    return {Token::kNumber, ExactRational::Of(whole * scale + decimals, scale), decimal_digits,
            std::string(text.substr(start, at - start))};
  }
  // A mixed number: whole, blanks, then a fraction of two whole numbers.
  std::size_t next = SkipBlanks(text, at);
  // Looks ahead with positions of its own and moves `at` only once the whole fraction is there. "1
  // 1/2" gives 3/2, while "1 2" falls through to a plain 1 and leaves the 2 as the next token,
  // which Expression then refuses.
  if (next > at && next < text.size() && IsDigit(text[next])) {
    int numerator_digits = 0, denominator_digits = 0;
    const std::int64_t numerator = Digits(text, next, numerator_digits);
    std::size_t slash = SkipBlanks(text, next);
    if (slash < text.size() && text[slash] == '/') {
      std::size_t denominator_at = SkipBlanks(text, slash + 1);
      const std::int64_t denominator = Digits(text, denominator_at, denominator_digits);
      // A point after the denominator means it is a decimal, as in "1 1/2.5", and that is not
      // taken for a mixed number.
      if (denominator_digits > 0 && (denominator_at == text.size() || text[denominator_at] != '.')) {
        if (denominator == 0) throw Unreadable{"a division by 0"};
        at = denominator_at;
        return {Token::kNumber, ExactRational(whole) + ExactRational::Of(numerator, denominator), -1,
                std::string(text.substr(start, at - start))};
      }
    }
  }
  return {Token::kNumber, ExactRational(whole), 0, std::string(text.substr(start, at - start))};
}

std::vector<Lexeme> Tokens(std::string_view text) {
  std::vector<Lexeme> tokens;
  std::size_t at = 0;
  // Steps over `sign` and says so if the text at `at` starts with it; otherwise leaves `at` alone,
  // so the calls can be chained with ||.
  const auto take = [&](std::string_view sign) {
    if (text.substr(at, sign.size()) != sign) return false;
    at += sign.size();
    return true;
  };
  // The longer signs have to be tried before "+": otherwise "+/-" would be read as a plus, a
  // division and a minus. As a result "3+-2" reads as 3 ± 2.
  while ((at = SkipBlanks(text, at)) < text.size()) {
    const char c = text[at];
    if (IsDigit(c) || c == '.') {
      tokens.push_back(ReadNumber(text, at));
    } else if (take("+/-") || take("+-") || take("\xC2\xB1")) {
      tokens.push_back(Sign(Token::kPlusMinus));
    } else if (take("+")) {
      tokens.push_back(Sign(Token::kPlus));
    } else if (take("-") || take("\xE2\x88\x92") || take("\xE2\x80\x93")) {
      tokens.push_back(Sign(Token::kMinus));
    } else if (take("*") || take("\xC2\xB7") || take("\xC3\x97") || take("\xE2\x8B\x85")) {
      tokens.push_back(Sign(Token::kTimes));
    } else if (take("/") || take("\xC3\xB7")) {
      tokens.push_back(Sign(Token::kDivide));
    } else if (take("(")) {
      tokens.push_back(Sign(Token::kOpen));
    } else if (take(")")) {
      tokens.push_back(Sign(Token::kClose));
    } else if (take("=")) {
      tokens.push_back(Sign(Token::kEquals));
    } else if (take(",") || take(";")) {
      tokens.push_back(Sign(Token::kJoin));
    } else if (IsLetter(c)) {
      std::string word;
      // Takes the whole run of letters, so "xi" is one unknown word and not x followed by i.
      // Setting bit 0x20 makes an ASCII letter lower case, so "X" and "OR" are read too.
      for (; at < text.size() && IsLetter(text[at]); ++at) word.push_back(static_cast<char>(text[at] | 0x20));
      if (word == "or" || word == "and") tokens.push_back(Sign(Token::kJoin));
      else if (word == "i") tokens.push_back(Sign(Token::kI));
      else if (word == "x") tokens.push_back({Token::kX, {}, -1, "x"});
      else if (word == "y") tokens.push_back({Token::kY, {}, -1, "y"});
      else throw Unreadable{"cannot read " + Quoted(word)};
    } else {
      // The lead byte of a UTF-8 character tells its length, so the message quotes the whole
      // character and not a broken piece of it. At the end of the text substr cuts the length
      // short.
      std::size_t length = 1;
      const unsigned char lead = static_cast<unsigned char>(c);
      if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      throw Unreadable{"cannot read " + Quoted(text.substr(at, length))};
    }
  }
  return tokens;
}

// The values an expression stands for: one, or two where it has a ±.
using Values = std::vector<ExactComplex>;

ExactComplex Times(const ExactComplex& a, const ExactComplex& b) {
  return {a.real * b.real - a.imaginary * b.imaginary, a.real * b.imaginary + a.imaginary * b.real};
}

// Multiplies above and below by the conjugate of `b`, which leaves the real divisor `size`, zero
// only when `b` is zero. For 1 / i the size is 1 and the result is -i.
ExactComplex Over(const ExactComplex& a, const ExactComplex& b) {
  const ExactRational size = b.real * b.real + b.imaginary * b.imaginary;
  if (size.Sign() == 0) throw Unreadable{"a division by 0"};
  return {(a.real * b.real + a.imaginary * b.imaginary) / size, (a.imaginary * b.real - a.real * b.imaginary) / size};
}

// Applies the operation to every pairing of the two lists and keeps each distinct value once, in
// the order found. The limit is on distinct values and not on ± signs: ±2 times 3 gives 6 and -6.
template <typename Operation>
Values Each(const Values& a, const Values& b, Operation operation) {
  Values out;
  for (const ExactComplex& x : a) {
    for (const ExactComplex& y : b) {
      const ExactComplex value = operation(x, y);
      if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
    }
  }
  if (out.size() > 2) throw Unreadable{"more than one " + Quoted("\xC2\xB1")};
  return out;
}

// The sums come first and then the differences not already there: 3 ± 2 gives 5 and 1, and 3 ± 0
// gives 3 alone. A ± on top of two values, as in ±1 ± 2, makes four and is refused.
Values PlusOrMinus(const Values& a, const Values& b) {
  Values plus = Each(a, b, [](const ExactComplex& x, const ExactComplex& y) {
    return ExactComplex{x.real + y.real, x.imaginary + y.imaginary};
  });
  const Values minus = Each(a, b, [](const ExactComplex& x, const ExactComplex& y) {
    return ExactComplex{x.real - y.real, x.imaginary - y.imaginary};
  });
  for (const ExactComplex& value : minus) {
    if (std::find(plus.begin(), plus.end(), value) == plus.end()) plus.push_back(value);
  }
  if (plus.size() > 2) throw Unreadable{"more than one " + Quoted("\xC2\xB1")};
  return plus;
}

// Reads one expression of the tokens [at, end).
class Expression {
 public:
  Expression(const std::vector<Lexeme>& tokens, std::size_t at, std::size_t end)
      : tokens_(tokens), at_(at), end_(end) {}

  Values Read() {
    if (at_ == end_) throw Unreadable{"no number"};
    Values value = Sum();
    // A token left over, such as the second number of "1 2" or a stray ")", ends Sum early, and
    // without this check it would be ignored.
    if (at_ != end_) throw Unreadable{Misplaced()};
    return value;
  }

 private:
  bool Next(Token token) const { return at_ < end_ && tokens_[at_].token == token; }

  // Needs a token at `at_`, so both callers first make sure that it is not at the end.
  std::string Misplaced() const {
    switch (tokens_[at_].token) {
      case Token::kX:
      case Token::kY:
        return Quoted(tokens_[at_].text) + " where a number belongs";
      case Token::kClose:
        return "a bracket closed that was not opened";
      case Token::kEquals:
        return "more than one " + Quoted("=");
      default:
        return "a sign where a number belongs";
    }
  }

  Values Sum() {
    Values value = Product();
    while (Next(Token::kPlus) || Next(Token::kMinus) || Next(Token::kPlusMinus)) {
      const Token sign = tokens_[at_++].token;
      const Values term = Product();
      if (sign == Token::kPlusMinus) {
        value = PlusOrMinus(value, term);
      } else {
        value = Each(value, term, [sign](const ExactComplex& x, const ExactComplex& y) {
          return sign == Token::kPlus ? ExactComplex{x.real + y.real, x.imaginary + y.imaginary}
                                      : ExactComplex{x.real - y.real, x.imaginary - y.imaginary};
        });
      }
    }
    return value;
  }

  Values Product() {
    Values value = Signed();
    for (;;) {
      // An i or an opening bracket multiplies without a sign, as in 2i or 2(3); a number does not,
      // so "(2)3" is refused. Products and divisions bind alike and run from the left: 3/4i is
      // (3/4) * i.
      if (Next(Token::kTimes) || Next(Token::kI) || Next(Token::kOpen)) {
        if (Next(Token::kTimes)) ++at_;
        value = Each(value, Signed(), Times);
      } else if (Next(Token::kDivide)) {
        ++at_;
        value = Each(value, Signed(), Over);
      } else {
        return value;
      }
    }
  }

  // Signs may be stacked, as in "--2", since each one calls Signed again for what follows. A
  // leading ± is taken as 0 ± the value, so ±2 gives 2 and -2.
  Values Signed() {
    if (Next(Token::kMinus)) {
      ++at_;
      return Each(Signed(), Values{ExactComplex{ExactRational(-1), ExactRational()}}, Times);
    }
    if (Next(Token::kPlus)) {
      ++at_;
      return Signed();
    }
    if (Next(Token::kPlusMinus)) {
      ++at_;
      return PlusOrMinus(Values{ExactComplex{}}, Signed());
    }
    return Primary();
  }

  Values Primary() {
    if (at_ == end_) throw Unreadable{"a sign with no number after it"};
    const Lexeme& lexeme = tokens_[at_];
    if (lexeme.token == Token::kNumber) return ++at_, Values{{lexeme.value, {}}};
    if (lexeme.token == Token::kI) return ++at_, Values{{{}, ExactRational(1)}};
    if (lexeme.token == Token::kOpen) {
      ++at_;
      Values value = Sum();
      // The inner Sum stops at the first token it cannot use, so a join inside brackets also ends
      // here.
      if (!Next(Token::kClose)) throw Unreadable{"a bracket that is not closed"};
      ++at_;
      return value;
    }
    throw Unreadable{Misplaced()};
  }

  const std::vector<Lexeme>& tokens_;
  std::size_t at_, end_;
};

// One value given, with the decimal it was typed as where it is one.
struct Given {
  ExactComplex value;
  std::optional<Lexeme> decimal;  // a whole number or decimal typed alone, its sign in its value
  std::string text;               // as typed, without blanks and the variable
};

// One answer of those joined: an optional variable and its values.
struct Part {
  Token variable = Token::kEquals;  // kX, kY, or kEquals for none
  std::vector<Given> values;
};

std::string Compact(const std::vector<Lexeme>& tokens, std::size_t at, std::size_t end) {
  std::string text;
  for (; at < end; ++at) {
    switch (tokens[at].token) {
      case Token::kNumber: text += tokens[at].text; break;
      case Token::kPlus: text += '+'; break;
      case Token::kMinus: text += '-'; break;
      case Token::kPlusMinus: text += "\xC2\xB1"; break;
      case Token::kTimes: text += '*'; break;
      case Token::kDivide: text += '/'; break;
      case Token::kOpen: text += '('; break;
      case Token::kClose: text += ')'; break;
      case Token::kI: text += 'i'; break;
      default: text += '?';
    }
  }
  return text;
}

// Reads the tokens [at, end), which must not be empty. An x or y counts as the variable only when
// "=" follows it; anywhere else Expression refuses it.
Part ReadPart(const std::vector<Lexeme>& tokens, std::size_t at, std::size_t end) {
  Part part;
  if (end - at >= 2 && (tokens[at].token == Token::kX || tokens[at].token == Token::kY) &&
      tokens[at + 1].token == Token::kEquals) {
    part.variable = tokens[at].token;
    if (at + 2 == end) throw Unreadable{"nothing after " + Quoted(tokens[at].text + " =")};
    at += 2;
  }
  const Values values = Expression(tokens, at, end).Read();
  std::optional<Lexeme> decimal;
  const bool negative = tokens[at].token == Token::kMinus;
  const std::size_t number = at + ((negative || tokens[at].token == Token::kPlus) ? 1 : 0);
  // Only a lone number with at most one plus or minus keeps its decimal, and with it the allowance
  // for rounding in MatchOf. Mixed numbers (places -1), fractions, sums and anything with ± are
  // compared as exact values.
  if (number + 1 == end && tokens[number].token == Token::kNumber && tokens[number].places >= 0) {
    decimal = tokens[number];
    if (negative) decimal->value = -decimal->value;
  }
  std::string text = Compact(tokens, at, end);
  // With ± both values get the same text, which is why AsTheKeyWrites also has a form with ±.
  for (const ExactComplex& value : values) part.values.push_back({value, decimal, text});
  return part;
}

// The parts joined by "," ";" "or" "and" outside brackets; the brackets of a pair (x, y)
// count as outside.
std::vector<Part> ReadParts(const std::vector<Lexeme>& tokens, bool pair) {
  std::vector<Part> parts;
  std::size_t from = pair ? 1 : 0;
  const std::size_t end = pair ? tokens.size() - 1 : tokens.size();
  int depth = 0;
  // Runs one step past the last token so that the final part is closed by the same code as the
  // others. A join at the very end is dropped, so "2, 3," gives two parts, but "2,,3" is refused.
  for (std::size_t at = from; at <= end; ++at) {
    if (at < end && tokens[at].token == Token::kOpen) ++depth;
    if (at < end && tokens[at].token == Token::kClose) --depth;
    if (at == end || (depth == 0 && tokens[at].token == Token::kJoin)) {
      if (at == from) {
        if (at == end && !parts.empty()) break;  // a join at the end
        throw Unreadable{"nothing between " + Quoted(",") + " and the next answer"};
      }
      parts.push_back(ReadPart(tokens, from, at));
      from = at + 1;
    }
  }
  return parts;
}

// Whether the tokens are a bracketed pair "(a, b)".
bool IsPair(const std::vector<Lexeme>& tokens) {
  if (tokens.size() < 5 || tokens.front().token != Token::kOpen || tokens.back().token != Token::kClose) return false;
  int depth = 0;
  bool joined = false;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].token == Token::kOpen) ++depth;
    // The first bracket has to stay open until the last token, so "(1), (2)" is not a pair
    // although it starts and ends with brackets.
    if (tokens[at].token == Token::kClose && --depth == 0 && at + 1 != tokens.size()) return false;
    if (tokens[at].token == Token::kJoin && depth == 1) joined = true;
  }
  return joined;
}

// The exact value's decimals end where its denominator has no prime but 2 and 5.
bool DecimalsEnd(ExactRational value) {
  // Needs the fraction in lowest terms. 3/40 comes down from 40 to 5 to 1 and ends; 1/6 stops at 3
  // and does not.
  std::int64_t denominator = value.denominator();
  while (denominator % 2 == 0) denominator /= 2;
  while (denominator % 5 == 0) denominator /= 5;
  return denominator == 1;
}

// Whether `typed`, with `places` decimals, is `exact` rounded or cut at those places.
bool RoundedOrCut(ExactRational typed, int places, ExactRational exact) {
  // Worked in whole units of the last place. For 2/3 at 2 places, scaled is 200, cut 66 with 2
  // left over, and twice that is at least 3, so rounded is 67: .66 and .67 both count. 128 bits
  // are needed because a 64-bit numerator is multiplied by up to 10^18.
  const __int128 scale = PowerOfTen(places);
  const __int128 scaled = static_cast<__int128>(exact.numerator()) * scale;
  const __int128 denominator = exact.denominator();
  const __int128 cut = scaled / denominator;  // towards zero
  const __int128 left = scaled % denominator;
  const __int128 twice = (left < 0 ? -left : left) * 2;
  // A half rounds away from zero. Division cuts towards zero, so for a negative value the step is
  // -1: -2/3 gives -66 and -67.
  const __int128 rounded = twice >= denominator ? cut + (scaled < 0 ? -1 : 1) : cut;
  // `typed` was read with these places, so its denominator divides the scale: .66 is 33/50, and 33
  // * (100 / 50) is 66.
  const __int128 typed_scaled = static_cast<__int128>(typed.numerator()) * (scale / typed.denominator());
  return typed_scaled == cut || typed_scaled == rounded;
}

// In rising order of merit, as JudgeQuadratic compares them with > to find the best root.
enum class Match { kNone, kTooFewPlaces, kNear, kExact };

// Rounding is allowed only against a real value whose decimals do not end. For 1/3, .33 is near
// and .3 has too few places; for 1/8, .12 is no match, as .125 can be written in full. A decimal
// equal to the printed value is near whatever its places.
Match MatchOf(const Given& given, const ExactComplex& expected, const ExactComplex& printed) {
  if (given.value == expected) return Match::kExact;
  if (given.decimal && given.value == printed) return Match::kNear;
  if (!given.decimal || expected.imaginary.Sign() != 0 || DecimalsEnd(expected.real)) return Match::kNone;
  if (!RoundedOrCut(given.decimal->value, given.decimal->places, expected.real)) return Match::kNone;
  return given.decimal->places >= 2 ? Match::kNear : Match::kTooFewPlaces;
}

// Where there is no printed value the exact one stands in, and the second test in MatchOf then
// adds nothing.
ExactComplex PrintedOf(const ExpectedAnswer& expected, std::size_t at) {
  return at < expected.printed.size() ? expected.printed[at] : expected.values[at];
}

std::string ValueText(const ExactComplex& value, NumberStyle style) {
  if (value.imaginary.Sign() == 0) return ExactRationalText(value.real, style);
  std::string text;
  if (value.real.Sign() != 0) text = ExactRationalText(value.real, style) + (value.imaginary.Sign() > 0 ? " + " : " - ");
  else if (value.imaginary.Sign() < 0) text = "-";
  // A factor of 1 is left out, so the text is "i" and not "1i"; the sign has been written already,
  // so only the magnitude follows.
  if (!(value.imaginary.Magnitude() == ExactRational(1))) text += ExactRationalText(value.imaginary.Magnitude(), style);
  return text + "i";
}

// A value's text without blanks, a leading "0." as "." as the key writes it.
std::string Plain(std::string text) {
  std::erase(text, ' ');
  for (std::size_t at = text.find("0."); at != std::string::npos; at = text.find("0.", at + 1)) {
    // The 0 goes only at the start or after a sign: "-0.5" becomes "-.5", while "10.5" keeps its
    // 0.
    if (at == 0 || text[at - 1] == '-' || text[at - 1] == '+') text.erase(at, 1);
  }
  return text;
}

// Whether every value was typed as the key writes it.
bool AsTheKeyWrites(const std::vector<Given>& given, const ExpectedAnswer& expected) {
  std::vector<std::string> forms;
  for (const ExactComplex& value : expected.values) forms.push_back(Plain(ValueText(value, expected.style)));
  // Complex roots may also be typed together, so 1 + 2i adds the form "1±2i", and 2i, which has no
  // plus to replace, adds "±2i".
  if (expected.worksheet == WorksheetName::kQuadratic && expected.values[0].imaginary.Sign() != 0) {
    forms.push_back(Plain(ValueText({expected.values[0].real, expected.values[0].imaginary.Magnitude()}, expected.style)));
    std::string& both = forms.back();
    const std::size_t plus = both.rfind('+');
    if (plus != std::string::npos) both.replace(plus, 1, "\xC2\xB1");
    else both.insert(0, "\xC2\xB1");
  }
  return std::all_of(given.begin(), given.end(), [&forms](const Given& value) {
    return std::find(forms.begin(), forms.end(), Plain(value.text)) != forms.end();
  });
}

// Expects values already found right and chooses only the words. 4/2 for 2 is answered "Right; in
// lowest terms 2", and a rounded decimal is told the exact answer.
Verdict Right(const std::vector<Given>& given, bool near, const ExpectedAnswer& expected) {
  if (near) return {VerdictKind::kRight, "Right; exactly " + KeyAnswerText(expected)};
  if (AsTheKeyWrites(given, expected)) return {VerdictKind::kRight, "Right"};
  const std::string key = KeyAnswerText(expected);
  const bool decimal = key.find('/') == std::string::npos && key.find('.') != std::string::npos;
  return {VerdictKind::kRight, std::string("Right; ") + (decimal ? "as a decimal " : "in lowest terms ") + key};
}

Verdict Wrong(bool too_few_places) {
  return too_few_places ? Verdict{VerdictKind::kWrong, "Wrong: give at least 2 decimal places"}
                        : Verdict{VerdictKind::kWrong, "Wrong"};
}

Verdict JudgeLinear(const std::vector<Part>& parts, const ExpectedAnswer& expected) {
  if (parts.size() != 1 || parts[0].values.size() != 1) throw Unreadable{"more than one value of x"};
  if (parts[0].variable == Token::kY) throw Unreadable{"this equation has no y"};
  const Match match = MatchOf(parts[0].values[0], expected.values[0], PrintedOf(expected, 0));
  if (match == Match::kExact || match == Match::kNear) return Right(parts[0].values, match == Match::kNear, expected);
  return Wrong(match == Match::kTooFewPlaces);
}

Verdict JudgeQuadratic(const std::vector<Part>& parts, const ExpectedAnswer& expected) {
  std::vector<Given> given;
  for (const Part& part : parts) {
    if (part.variable == Token::kY) throw Unreadable{"this equation has no y"};
    given.insert(given.end(), part.values.begin(), part.values.end());
  }
  bool found[2] = {false, false}, near = false, too_few_places = false, wrong = false;
  for (const Given& value : given) {
    Match best = Match::kNone;
    int root = 0;
    for (int candidate = 0; candidate < 2; ++candidate) {
      const Match match = MatchOf(value, expected.values[candidate], PrintedOf(expected, candidate));
      // Only a better match replaces the root, so on a tie the first one stays. Both values of a
      // double root therefore mark found[0], and `double_root` below accepts that one mark.
      if (match > best) best = match, root = candidate;
    }
    if (best == Match::kExact || best == Match::kNear) {
      found[root] = true;
      near = near || best == Match::kNear;
    } else {
      wrong = true;
      too_few_places = too_few_places || best == Match::kTooFewPlaces;
    }
  }
  // A wrong value outweighs a missing one. The same root typed twice marks one entry only and
  // comes out as incomplete when the roots differ.
  if (wrong) return Wrong(too_few_places);
  const bool double_root = expected.values[0] == expected.values[1];
  if (!(found[0] && found[1]) && !(double_root && (found[0] || found[1]))) {
    return {VerdictKind::kIncomplete, "Incomplete: one of two roots"};
  }
  return Right(given, near, expected);
}

// Takes the parts by value because a pair gets its variables by position, x and then y. After that
// both ways of writing pass the same checks, and a pair that names its variables is refused.
Verdict JudgeSystem(std::vector<Part> parts, bool pair, const ExpectedAnswer& expected) {
  if (pair) {
    if (parts.size() != 2 || parts[0].variable != Token::kEquals || parts[1].variable != Token::kEquals) {
      throw Unreadable{"a pair that is not (x, y)"};
    }
    parts[0].variable = Token::kX;
    parts[1].variable = Token::kY;
  }
  std::optional<Given> x, y;
  for (const Part& part : parts) {
    if (part.variable == Token::kEquals) throw Unreadable{"a value without " + Quoted("x =") + " or " + Quoted("y =")};
    if (part.values.size() != 1) throw Unreadable{"more than one value of " + std::string(part.variable == Token::kX ? "x" : "y")};
    std::optional<Given>& slot = part.variable == Token::kX ? x : y;
    if (slot) throw Unreadable{std::string(part.variable == Token::kX ? "x" : "y") + " given twice"};
    slot = part.values[0];
  }
  bool near = false, too_few_places = false, wrong = false;
  std::vector<Given> given;
  for (int at = 0; at < 2; ++at) {
    const std::optional<Given>& value = at == 0 ? x : y;
    if (!value) continue;
    given.push_back(*value);
    // Index 0 is x and 1 is y, in the typed values and the expected ones alike.
    const Match match = MatchOf(*value, expected.values[at], PrintedOf(expected, at));
    near = near || match == Match::kNear;
    too_few_places = too_few_places || match == Match::kTooFewPlaces;
    wrong = wrong || match == Match::kNone || match == Match::kTooFewPlaces;
  }
  // Checked before what is missing, so a lone wrong x is called wrong and not incomplete.
  if (wrong) return Wrong(too_few_places);
  if (!x) return {VerdictKind::kIncomplete, "Incomplete: only y"};
  if (!y) return {VerdictKind::kIncomplete, "Incomplete: only x"};
  return Right(given, near, expected);
}

}  // namespace

std::string KeyAnswerText(const ExpectedAnswer& expected) {
  const std::vector<ExactComplex>& values = expected.values;
  switch (expected.worksheet) {
    case WorksheetName::kLinear:
      return ValueText(values[0], expected.style);
    case WorksheetName::kQuadratic:
      if (values[0].imaginary.Sign() != 0) {
        // Writes both complex roots from the first alone, with its imaginary part made positive: 1
        // - 2i gives "1 + 2i", and replacing just the plus keeps the blanks, for "1 ± 2i". Without
        // a real part it is "±2i".
        std::string text = ValueText({values[0].real, values[0].imaginary.Magnitude()}, expected.style);
        const std::size_t plus = text.rfind(" + ");
        if (plus != std::string::npos) return text.replace(plus + 1, 1, "\xC2\xB1");
        return "\xC2\xB1" + text;
      }
      if (values[0] == values[1]) return ValueText(values[0], expected.style);
      return ValueText(values[0], expected.style) + " and " + ValueText(values[1], expected.style);
    case WorksheetName::kSystems:
      return "x = " + ValueText(values[0], expected.style) + ", y = " + ValueText(values[1], expected.style);
  }
  return {};
}

Verdict JudgeAnswer(std::string_view typed, const ExpectedAnswer& expected) {
  try {
    if (typed.size() > kLongestAnswer) throw Unreadable{"too long to be an answer"};
    const std::vector<Lexeme> tokens = Tokens(typed);
    if (tokens.empty()) throw Unreadable{"no answer"};
    // Only a system takes brackets round the whole answer as a pair; for the other worksheets they
    // belong to the expression.
    const bool pair = expected.worksheet == WorksheetName::kSystems && IsPair(tokens);
    const std::vector<Part> parts = ReadParts(tokens, pair);
    switch (expected.worksheet) {
      case WorksheetName::kLinear:
        return JudgeLinear(parts, expected);
      case WorksheetName::kQuadratic:
        return JudgeQuadratic(parts, expected);
      case WorksheetName::kSystems:
        return JudgeSystem(parts, pair, expected);
    }
  } catch (const Unreadable& unreadable) {
    return {VerdictKind::kUnreadable, "Unreadable: " + unreadable.why};
  } catch (const SolutionsError&) {
    return {VerdictKind::kUnreadable, "Unreadable: a number too large to check"};
  }
  return {VerdictKind::kUnreadable, "Unreadable"};
}

}  // namespace quorvane
