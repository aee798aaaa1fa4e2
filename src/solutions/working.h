#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solutions/exact_number.h"

namespace quorvane {

// The signs of the working in code page 437, which the key's printer language selects.
inline constexpr char kSquared[] = "\xFD";
inline constexpr char kPlusMinus[] = "\xF1";
inline constexpr char kRoot[] = "\xFB";
inline constexpr char kAbout[] = "\xF7";
inline constexpr char kTimes[] = "\xFA";
inline constexpr char kDivide[] = "\xF6";

// One side of a printed equation, its terms gathered: A x² + B x + C y + D.
struct EquationSide {
  ExactRational squared, x, y, constant;
};
struct Equation {
  EquationSide left, right;
};
// "3x - 5 = 7", "-6x² + x + 12 = 0", " 4x + 5y = 12.30"; nothing where the text is not an
// equation of such terms.
std::optional<Equation> ParseEquation(std::string_view text);

// "x =  3/4", "x = -.72", "y = 2": the number after the variable's "="; nothing where
// the text is not such an answer.
std::optional<ExactRational> ParseAnswer(std::string_view text, char variable);
// "x = -22 + 12i", "x =  5 - i".
std::optional<ExactComplex> ParseComplexAnswer(std::string_view text);
// What follows the "=" of an answer, without blanks: "3/4", "-.72", "-22 + 12i".
std::string_view AnswerValue(std::string_view text);

// A problem's worked steps, one a line, built in one buffer that is kept from problem to
// problem.
class Working {
 public:
  void Clear() {
    text_.clear();
    starts_.clear();
    answer_.clear();
  }
  // Starts a line; what is appended after goes on it.
  std::string& Line() {
    starts_.push_back(text_.size());
    return text_;
  }
  std::size_t lines() const { return starts_.size(); }
  std::string_view line(std::size_t index) const {
    const std::size_t end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
    return std::string_view(text_).substr(starts_[index], end - starts_[index]);
  }
  // The exact answer the steps reach: a linear equation's x, a quadratic's two roots (a
  // double root twice), a system's x and y.
  void SetAnswer(std::vector<ExactComplex> answer) { answer_ = std::move(answer); }
  const std::vector<ExactComplex>& answer() const { return answer_; }

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
  std::vector<ExactComplex> answer_;
};

// How a term's coefficient is written: "3x", "-x", "(1/6)x", " + 5y", " - y". `first`
// terms carry their sign in front, later ones as " + " or " - ".
void AppendTerm(std::string& out, ExactRational coefficient, std::string_view variable, bool first, NumberStyle style);
// The terms of a side of an equation with their signs; "0" where all are zero.
void AppendSide(std::string& out, const EquationSide& side, NumberStyle style);
// A number as a factor of a product: "3", "(-3)", "(3/7)".
void AppendFactor(std::string& out, ExactRational value, NumberStyle style);
// "-22 + 12i", "3 - i", "4i", "5".
void AppendComplex(std::string& out, const ExactComplex& value, NumberStyle style);

// A side of an equation with x and y put in, then its terms worked out, then their sum:
// "10·(19/2)² - 137·(19/2) + 399 = 1805/2 - 2603/2 + 399 = 0", "7·3 - 10 = 11",
// "(3 + 2i)² - 6·(3 + 2i) + 13 = 5 + 12i - 18 - 12i + 13 = 0". Returns the sum.
ExactComplex AppendSubstitutedSide(std::string& out, const EquationSide& side, const ExactComplex& x, ExactRational y,
                                   NumberStyle style);

}  // namespace quorvane
