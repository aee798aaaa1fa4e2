/*
 * Tests a worker that passes strings to a function on another thread: they are worked in the order
 * given, Finish waits for the last, and an exception from the function comes out of a later Give
 * or of Finish.
 */
#include "class/background_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace quorvane {
namespace {

TEST(BackgroundWork, WorksEveryStringInOrderBeforeFinishReturns) {
  std::vector<std::string> worked;
  BackgroundWork work([&worked](std::string_view text) { worked.emplace_back(text); });
  std::vector<std::string> given;
  // More than wait at once, so that Give has to wait for the thread.
  for (int i = 0; i < 100; ++i) {
    given.push_back(std::to_string(i));
    work.Give(given.back());
  }
  work.Finish();
  EXPECT_EQ(worked, given);
}

TEST(BackgroundWork, AFailureIsRethrownOnceAndNothingIsWorkedAfterIt) {
  std::vector<std::string> worked;
  BackgroundWork work([&worked](std::string_view text) {
    if (text == "bad") throw std::runtime_error("sheet 12, problem 3: no working");
    worked.emplace_back(text);
  });
  work.Give("good");
  work.Give("bad");
  try {
    // Which call rethrows depends on how far the thread has come, so the try block spans every
    // Give and Finish.
    for (int i = 0; i < 100; ++i) work.Give("after");
    work.Finish();
    ADD_FAILURE() << "the failure was lost";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "sheet 12, problem 3: no working");
  }
  work.Give("later");
  EXPECT_NO_THROW(work.Finish());
  EXPECT_EQ(worked, std::vector<std::string>{"good"});
}

}  // namespace
}  // namespace quorvane
