/*
 * Runs JudgeAnswer over a table of typed answers and compares the full wording of each verdict,
 * then checks the verdict kinds, very long and deeply bracketed input, and the answer text of the
 * key. Small builders turn exact numbers into an ExpectedAnswer, so that a row holds little more
 * than the typed text, the values and the words due. As the wording is compared whole, a changed
 * message in the judge needs the same change here. The tests share no state and can run in any
 * order.
 */
#include "check/answer_judge.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane {
namespace {

// A real value as an exact fraction; the empty second part is an imaginary part of 0. Real(-5, 2)
// is -5/2 and Real(3) is 3.
ExactComplex Real(std::int64_t numerator, std::int64_t denominator = 1) {
  return {ExactRational::Of(numerator, denominator), {}};
}

// The printed list stays empty, so a decimal is judged by the exact value alone. The row that
// needs the key's own decimal spells out its ExpectedAnswer instead.
ExpectedAnswer Linear(ExactComplex x, NumberStyle style = NumberStyle::kFractions) {
  return {WorksheetName::kLinear, style, {x}, {}};
}
// The roots may be typed in either order, and a double root is passed twice: with Real(4), Real(4)
// a single "4" is a full answer. With roots 3 and -2, "3" alone is incomplete, while "3, 2" and
// "3, -2, 5" are wrong, as one value that is no root spoils the rest.
ExpectedAnswer Quadratic(ExactComplex first, ExactComplex second) {
  return {WorksheetName::kQuadratic, NumberStyle::kFractions, {first, second}, {}};
}
// Order counts here, unlike in Quadratic: against x = 1/2, y = 3 the pair (3, 1/2) is wrong. A
// lone "x = 1/2" is incomplete, but a lone "x = 2" is already wrong, since no y could mend it.
ExpectedAnswer System(ExactComplex x, ExactComplex y, NumberStyle style = NumberStyle::kFractions) {
  return {WorksheetName::kSystems, style, {x, y}, {}};
}

struct Case {
  // Symbols outside ASCII are written as UTF-8 bytes. Where a hex digit follows, the literal is
  // split, as in the row for a minus sign and 5/2: an escape takes in every hex digit after it, so
  // the 5 would otherwise join the byte 92.
  const char* typed;
  ExpectedAnswer expected;
  const char* verdict;
};

TEST(AnswerJudge, TypedAnswersAndTheirVerdicts) {
  // The conjugate roots -22 ± 12i. Typed with ± they count as both roots at once, but "-22 ± 12"
  // gives the real numbers -10 and -34 and is wrong.
  const ExactComplex complex_plus{ExactRational(-22), ExactRational(12)}, complex_minus{ExactRational(-22), ExactRational(-12)};
  // A decimal that does not end may be cut or rounded, from 2 places on: 17/7 is 2.4285…, so 2.42
  // and 2.43 are right, 2.41 and 2.44 wrong, and 2.4 is told to give more places. Cutting goes
  // towards 0, so -10/11 accepts -0.90. A decimal that ends must be exact, so 2.1 fails for 17/8 =
  // 2.125. The value 23/29 is .79310344…, which neither cuts nor rounds to .7931035; that row is
  // right only through its printed value.
  const Case cases[] = {
      // Linear: the value of x, in any equal form.
      {"5/2", Linear(Real(5, 2)), "Right"},
      {"x = 5/2", Linear(Real(5, 2)), "Right"},
      {"  x=5 / 2 ", Linear(Real(5, 2)), "Right"},
      {"10/4", Linear(Real(5, 2)), "Right; in lowest terms 5/2"},
      {"2 1/2", Linear(Real(5, 2)), "Right; in lowest terms 5/2"},
      {"2.5", Linear(Real(5, 2)), "Right; in lowest terms 5/2"},
      {"-2 1/2", Linear(Real(-5, 2)), "Right; in lowest terms -5/2"},
      {"\xE2\x88\x92" "5/2", Linear(Real(-5, 2)), "Right"},
      {"4/2", Linear(Real(2)), "Right; in lowest terms 2"},
      {"(3+1)/2", Linear(Real(2)), "Right; in lowest terms 2"},
      {"2 \xC2\xB7 3", Linear(Real(6)), "Right; in lowest terms 6"},
      {".5", Linear(Real(1, 2)), "Right; in lowest terms 1/2"},
      {"0.25", Linear(Real(1, 4), NumberStyle::kDecimals), "Right"},
      {"1/4", Linear(Real(1, 4), NumberStyle::kDecimals), "Right; as a decimal 0.25"},
      {"5/3", Linear(Real(5, 2)), "Wrong"},
      {"-5/2", Linear(Real(5, 2)), "Wrong"},
      // Decimals of answers whose decimals do not end.
      {"0.79", Linear(Real(23, 29)), "Right; exactly 23/29"},  // .7931…: cut
      {".793", Linear(Real(23, 29)), "Right; exactly 23/29"},
      {"0.7931034", Linear(Real(23, 29)), "Right; exactly 23/29"},
      {"2.43", Linear(Real(17, 7)), "Right; exactly 17/7"},  // 2.4285…: rounded
      {"2.42", Linear(Real(17, 7)), "Right; exactly 17/7"},  // cut
      {"2.41", Linear(Real(17, 7)), "Wrong"},
      {"2.44", Linear(Real(17, 7)), "Wrong"},
      {"2.4", Linear(Real(17, 7)), "Wrong: give at least 2 decimal places"},
      {"2", Linear(Real(17, 7)), "Wrong: give at least 2 decimal places"},
      {"-0.91", Linear(Real(-10, 11)), "Right; exactly -10/11"},
      {"-0.90", Linear(Real(-10, 11)), "Right; exactly -10/11"},
      {"0.91", Linear(Real(-10, 11)), "Wrong"},
      {"2.1", Linear(Real(17, 8)), "Wrong"},  // 2.125 ends: no rounding
      {".7931035", {WorksheetName::kLinear, NumberStyle::kDecimals, {Real(23, 29)}, {Real(7931035, 10000000)}},
       "Right; exactly 23/29"},  // the key's own decimal
      // Unreadable input.
      {"1/0", Linear(Real(2)), "Unreadable: a division by 0"},
      {"2x", Linear(Real(2)), "Unreadable: \xE2\x80\x9Cx\xE2\x80\x9D where a number belongs"},
      {"x =", Linear(Real(2)), "Unreadable: nothing after \xE2\x80\x9Cx =\xE2\x80\x9D"},
      {"two", Linear(Real(2)), "Unreadable: cannot read \xE2\x80\x9Ctwo\xE2\x80\x9D"},
      {"2 #", Linear(Real(2)), "Unreadable: cannot read \xE2\x80\x9C#\xE2\x80\x9D"},
      {"(2", Linear(Real(2)), "Unreadable: a bracket that is not closed"},
      {"2+", Linear(Real(2)), "Unreadable: a sign with no number after it"},
      {"2, 3", Linear(Real(2)), "Unreadable: more than one value of x"},
      {"y = 2", Linear(Real(2)), "Unreadable: this equation has no y"},
      {"99999999999999999999", Linear(Real(2)), "Unreadable: a number with too many digits"},
      {"999999999999 * 999999999999", Linear(Real(2)), "Unreadable: a number too large to check"},
      // Quadratics: both roots in any order, or with ±; a double root once.
      {"3, -2", Quadratic(Real(3), Real(-2)), "Right"},
      {"x = -2 or x = 3", Quadratic(Real(3), Real(-2)), "Right"},
      {"-2; 3", Quadratic(Real(3), Real(-2)), "Right"},
      {"3 and -4/2", Quadratic(Real(3), Real(-2)), "Right; in lowest terms 3 and -2"},
      {"1/2 \xC2\xB1 5/2", Quadratic(Real(3), Real(-2)), "Right; in lowest terms 3 and -2"},
      {"3", Quadratic(Real(3), Real(-2)), "Incomplete: one of two roots"},
      {"x = 3, x = 3", Quadratic(Real(3), Real(-2)), "Incomplete: one of two roots"},
      {"3, 2", Quadratic(Real(3), Real(-2)), "Wrong"},
      {"3, -2, 5", Quadratic(Real(3), Real(-2)), "Wrong"},
      {"4", Quadratic(Real(4), Real(4)), "Right"},
      {"x = 4 or x = 4", Quadratic(Real(4), Real(4)), "Right"},
      {"2/3, -1", Quadratic(Real(2, 3), Real(-1)), "Right"},
      {"0.67, -1", Quadratic(Real(2, 3), Real(-1)), "Right; exactly 2/3 and -1"},
      {"0.7, -1", Quadratic(Real(2, 3), Real(-1)), "Wrong: give at least 2 decimal places"},
      {"-22 + 12i, -22 - 12i", Quadratic(complex_plus, complex_minus), "Right"},
      {"x = -22 \xC2\xB1 12i", Quadratic(complex_plus, complex_minus), "Right"},
      {"-22 +- 12i", Quadratic(complex_plus, complex_minus), "Right"},
      {"-22 +/- 12 i", Quadratic(complex_plus, complex_minus), "Right"},
      {"-22 - 12i or -22 + 12i", Quadratic(complex_plus, complex_minus), "Right"},
      {"-44/2 \xC2\xB1 i*12", Quadratic(complex_plus, complex_minus), "Right; in lowest terms -22 \xC2\xB1 12i"},
      {"-22 + 12i", Quadratic(complex_plus, complex_minus), "Incomplete: one of two roots"},
      {"22 \xC2\xB1 12i", Quadratic(complex_plus, complex_minus), "Wrong"},
      {"-22 \xC2\xB1 12", Quadratic(complex_plus, complex_minus), "Wrong"},
      {"(1 + i)/(1 - i)", Quadratic({{}, ExactRational(1)}, {{}, ExactRational(-1)}), "Incomplete: one of two roots"},
      {"\xC2\xB1 i", Quadratic({{}, ExactRational(1)}, {{}, ExactRational(-1)}), "Right"},
      {"1 \xC2\xB1 2 \xC2\xB1 3", Quadratic(Real(3), Real(-2)), "Unreadable: more than one \xE2\x80\x9C\xC2\xB1\xE2\x80\x9D"},
      {"y = 3, y = -2", Quadratic(Real(3), Real(-2)), "Unreadable: this equation has no y"},
      // Systems: x and y in either order, or the pair.
      {"x = 1/2, y = 3", System(Real(1, 2), Real(3)), "Right"},
      {"y = 3; x = 1/2", System(Real(1, 2), Real(3)), "Right"},
      {"(1/2, 3)", System(Real(1, 2), Real(3)), "Right"},
      {"( .5 , 6/2 )", System(Real(1, 2), Real(3)), "Right; in lowest terms x = 1/2, y = 3"},
      {"x = 1/2", System(Real(1, 2), Real(3)), "Incomplete: only x"},
      {"y = 3", System(Real(1, 2), Real(3)), "Incomplete: only y"},
      {"x = 3, y = 1/2", System(Real(1, 2), Real(3)), "Wrong"},
      {"(3, 1/2)", System(Real(1, 2), Real(3)), "Wrong"},
      {"x = 2", System(Real(1, 2), Real(3)), "Wrong"},
      {"x = 2.35, y = -1.2", System(Real(47, 20), Real(-6, 5), NumberStyle::kDecimals), "Right"},
      {"x = 47/20, y = -1.20", System(Real(47, 20), Real(-6, 5), NumberStyle::kDecimals),
       "Right; as a decimal x = 2.35, y = -1.2"},
      {"x = 2.3, y = -1.2", System(Real(47, 20), Real(-6, 5), NumberStyle::kDecimals), "Wrong"},
      {"x = 0.33, y = 1", System(Real(1, 3), Real(1)), "Right; exactly x = 1/3, y = 1"},
      {"1/2, 3", System(Real(1, 2), Real(3)), "Unreadable: a value without \xE2\x80\x9Cx =\xE2\x80\x9D or \xE2\x80\x9Cy =\xE2\x80\x9D"},
      {"x = 1, x = 2", System(Real(1, 2), Real(3)), "Unreadable: x given twice"},
      {"x = 1 \xC2\xB1 2, y = 3", System(Real(1, 2), Real(3)), "Unreadable: more than one value of x"},
      {"(1, 2, 3)", System(Real(1, 2), Real(3)), "Unreadable: a pair that is not (x, y)"},
  };
  for (const Case& test : cases) {
    // EXPECT_EQ carries on after a failure, so one run reports every failing row, and the streamed
    // text tells which row it was.
    EXPECT_EQ(JudgeAnswer(test.typed, test.expected).text, test.verdict) << test.typed;
  }
}

// The table compares text only, so a verdict with the right words and the wrong kind would pass
// there; this covers each kind once.
TEST(AnswerJudge, VerdictKindsAgreeWithTheirWords) {
  const ExpectedAnswer expected = Quadratic(Real(3), Real(-2));
  EXPECT_EQ(JudgeAnswer("3,-2", expected).kind, VerdictKind::kRight);
  EXPECT_EQ(JudgeAnswer("3,2", expected).kind, VerdictKind::kWrong);
  EXPECT_EQ(JudgeAnswer("3", expected).kind, VerdictKind::kIncomplete);
  EXPECT_EQ(JudgeAnswer("3x", expected).kind, VerdictKind::kUnreadable);
}

TEST(AnswerJudge, LongInputIsUnreadableAtOnce) {
  // The length has to be tested before the digits are read: a 20-digit number in the table gets "a
  // number with too many digits", but this one must get the message about length.
  const std::string long_answer(10 * 1024, '1');
  EXPECT_EQ(JudgeAnswer(long_answer, Linear(Real(2))).text, "Unreadable: too long to be an answer");
  // Brackets 90 deep must still be read and 150 deep must be refused, so a changed limit has to
  // stay between them. Only the kind is compared for the 150, which leaves the reason open.
  std::string brackets(150, '(');
  EXPECT_EQ(JudgeAnswer(brackets + "2" + std::string(150, ')'), Linear(Real(2))).kind, VerdictKind::kUnreadable);
  EXPECT_EQ(JudgeAnswer(std::string(90, '(') + "2" + std::string(90, ')'), Linear(Real(2))).kind, VerdictKind::kRight);
}

// Conjugate roots print once with ±; an imaginary part of 1 prints as a bare i, and a real part of
// 0 is left out.
TEST(AnswerJudge, KeyAnswerTexts) {
  EXPECT_EQ(KeyAnswerText(Quadratic({ExactRational(5), ExactRational(1)}, {ExactRational(5), ExactRational(-1)})),
            "5 \xC2\xB1 i");
  EXPECT_EQ(KeyAnswerText(Quadratic({{}, ExactRational::Of(3, 2)}, {{}, ExactRational::Of(-3, 2)})), "\xC2\xB1" "3/2i");
}

}  // namespace
}  // namespace quorvane
