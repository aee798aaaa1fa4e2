#include "solutions/key_answers.h"

#include <gtest/gtest.h>

#include "job_files.h"
#include "solutions/solutions.h"

namespace quorvane {
namespace {

TEST(KeyAnswers, AreTheWorksheetsOwnTexts) {
  EXPECT_EQ(LinearKeyAnswer(3, ExactRational::Of(-21, 25)), "x = -21/25");
  EXPECT_EQ(LinearKeyAnswer(3, ExactRational(2)), "x =  2");
  EXPECT_EQ(LinearKeyAnswer(2, ExactRational(0)), "x =  0");
  EXPECT_EQ(LinearKeyAnswer(4, ExactRational::Of(-1, 8)), "x = -.125");
  EXPECT_EQ(QuadraticKeyAnswers(3, KeyHalf::kLeft, ExactRational::Of(19, 2), ExactRational::Of(21, 5)),
            (std::array<std::string, 2>{"x =  19/2", "x =  21/5"}));
  EXPECT_EQ(QuadraticKeyAnswers(3, KeyHalf::kRight, ExactRational(22), ExactRational(-3)),
            (std::array<std::string, 2>{"x = 22", "x = -3"}));
  EXPECT_EQ(QuadraticKeyAnswers(2, KeyHalf::kLeft, ExactRational(-11), ExactRational(-6)),
            (std::array<std::string, 2>{"x =-11", "x =-6"}));
  EXPECT_EQ(ComplexKeyAnswers(KeyHalf::kLeft, {ExactRational(-22), ExactRational(12)}),
            (std::array<std::string, 2>{"x = -22 + 12i", "x = -22 - 12i"}));
  EXPECT_EQ(ComplexKeyAnswers(KeyHalf::kLeft, {ExactRational(5), ExactRational(1)}),
            (std::array<std::string, 2>{"x =  5 + i", "x =  5 - i"}));
  EXPECT_EQ(SystemsKeyAnswer(2, 1, ExactRational::Of(-10, 7)), "y = -10/7");
  EXPECT_EQ(SystemsKeyAnswer(3, 0, ExactRational::Of(-18, 25)), "x = -.72");
  EXPECT_EQ(SystemsKeyAnswer(1, 1, ExactRational(-9)), "y = -9");
}

// A rounded decimal is the worksheet's single-precision quotient to seven digits: its one
// text, even where its last digit is one off the exact value's rounding (23/29 is
// .79310344...), and no other.
TEST(KeyAnswers, RoundAsTheWorksheetRoundsInSinglePrecision) {
  EXPECT_EQ(LinearKeyAnswer(4, ExactRational::Of(23, 29)), "x =  .7931035");
  EXPECT_EQ(LinearKeyAnswer(4, ExactRational::Of(17, 7)), "x =  2.428571");
  EXPECT_EQ(LinearKeyAnswer(4, ExactRational::Of(-10, 3)), "x = -3.333333");
}

// Values no worksheet prints have no key text, rather than a text cut to fit.
TEST(KeyAnswers, AreNothingForValuesBeyondWhatTheWorksheetPrints) {
  EXPECT_EQ(LinearKeyAnswer(3, ExactRational::Of(40000, 3)), std::nullopt);
  EXPECT_EQ(LinearKeyAnswer(4, ExactRational::Of(1, (1 << 24) + 1)), std::nullopt);
  EXPECT_EQ(SystemsKeyAnswer(2, 0, ExactRational::Of(1, 40000)), std::nullopt);
  EXPECT_EQ(QuadraticKeyAnswers(3, KeyHalf::kLeft, ExactRational(1), ExactRational::Of(1, 33000)), std::nullopt);
}

// `job` with an answer of its key replaced in the width it had, so that the columns of
// the key's line stay where they were: blanks after it make room or fill in, and at the
// end of a line it grows.
std::string WithAnswer(const std::string& job, const std::string& from, const std::string& to) {
  std::string altered = testing_support::Replaced(job, from, std::string(to.size(), '\0'));
  const std::size_t at = altered.find(std::string(to.size(), '\0'));
  if (at == std::string::npos) return job;
  altered.replace(at, to.size(), to);
  if (to.size() < from.size()) altered.insert(at + to.size(), from.size() - to.size(), ' ');
  for (std::size_t extra = from.size(); extra < to.size() && altered[at + to.size()] != '\r'; ++extra) {
    EXPECT_EQ(altered[at + to.size()], ' ') << "no room for " << to;
    altered.erase(at + to.size(), 1);
  }
  return altered;
}

// Keys altered to an equal value in another form, or to a text the worksheet never prints
// for it, are refused, naming the sheet and the problem: the working never stretches to
// meet them.
TEST(KeyAnswers, HoldAKeyToItsPrintedFormSoThatEqualButAlteredFormsAreRefused) {
  struct Case {
    const char* job;
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"linear-kind3-level3-18", "x =  1/6 ", "x =  2/12", "sheet 824, problem 3: the key gives x =  2/12 "},
      {"linear-kind3-level3-18", "x =  2    ", "x =  8/4 ", "sheet 824, problem 5: the key gives x =  8/4 "},
      {"linear-kind3-level3-18", "x = -2    ", "x = -2.0  ", "sheet 824, problem 7: the key gives x = -2.0 "},
      {"linear-kind2-level2-16", "x =  0 ", "x = -0 ", "sheet 110, problem 1: the key gives x = -0 "},
      {"linear-kind2-level2-16", "x = -6 ", "x = -6.", "sheet 110, problem 6: the key gives x = -6. "},
      {"linear-kind4-level2-100", "x = -.125 ", "x = -.1250", "sheet 824, problem 4: the key gives x = -.1250 "},
      {"linear-kind4-level2-100", "x =  .125 ", "x =  0.125", "sheet 824, problem 6: the key gives x =  0.125 "},
      {"linear-kind4-level2-100", "x =  4.2 ", "x =  4.20", "sheet 824, problem 3: the key gives x =  4.20 "},
      {"linear-kind4-level2-100", "x =  2.428571", "x =  17/7    ", "sheet 824, problem 1: the key gives x =  17/7 "},
      // 8/15 is .53333333...: the key's single-precision quotient prints .5333334, and only
      // that is the key's.
      {"linear-kind4-level2-100", "x =  .5333334", "x =  .5333333", "sheet 824, problem 39: the key gives x =  .5333333 "},
      {"quadratic-kind3-level3-14", "x =  19/2", "x =  38/4", "sheet 932, problem 1: the key gives x =  38/4, "},
      {"quadratic-kind3-level3-14", "x = 22 ", "x = 22/1", "sheet 932, problem 2: the key gives x = 22/1, "},
      {"quadratic-kind2-level2-12", "x = 20 ", "x = 20.0", "sheet 233, problem 2: the key gives x =-12, x = 20.0 "},
      {"quadratic-kind4-level4-24", "x = -22 - 12i", "x = -22 - 12.0i", "sheet 233, problem 1: the key gives x = -22 + 12i, x = -22 - 12.0i "},
      {"systems-kind2-level2-12", "y = 1/7", "y = 2/14", "sheet 659, problem 1: the key gives x = -4, y = 2/14 "},
      {"systems-kind2-level2-12", "x = -4 ", "x = -8/2", "sheet 659, problem 1: the key gives x = -8/2, y = 1/7 "},
      {"systems-kind3-level2-places2-24", "x = -.72", "x = -.720", "sheet 756, problem 1: the key gives x = -.720, "},
      {"systems-kind3-level2-places2-24", "y =  1 ", "y =  1.0", "sheet 756, problem 1: the key gives x = -.72, y =  1.0 "},
      {"systems-kind3-level2-places2-24", "x = -.5 ", "x = -0.5", "sheet 756, problem 4: the key gives x = -0.5, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.job) + ": " + c.to);
    const std::string job = testing_support::GoldenJob(std::string(c.job) + ".prn");
    ASSERT_NO_THROW(WorkedSolutionsJob(job, SolutionMethod::kDefault));
    try {
      WorkedSolutionsJob(WithAnswer(job, c.from, c.to), SolutionMethod::kDefault);
      ADD_FAILURE() << "the altered key was taken";
    } catch (const SolutionsError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace quorvane
