#include "platform/background_work.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

TEST(BackgroundWork, RunsEveryTaskInOrderBeforeFinishReturns) {
  std::vector<int> ran;
  BackgroundWork work;
  std::vector<int> given;
  // More than may wait at once, so that Give has to wait for the thread; and one task
  // larger than that alone, which is still taken.
  for (int i = 0; i < 100; ++i) {
    given.push_back(i);
    work.Give([&ran, i] { ran.push_back(i); }, i == 50 ? 2 * BackgroundWork::kMostWaitingBytes : 100 * 1024);
  }
  work.Finish();
  EXPECT_EQ(ran, given);
}

TEST(BackgroundWork, AFailureIsRethrownOnceAndNothingRunsAfterIt) {
  std::vector<std::string> ran;
  BackgroundWork work;
  const auto task = [&ran](std::string text) {
    return [&ran, text] {
      if (text == "bad") throw std::runtime_error("sheet 12, problem 3: no working");
      ran.push_back(text);
    };
  };
  work.Give(task("good"), 1);
  work.Give(task("bad"), 1);
  try {
    for (int i = 0; i < 100; ++i) work.Give(task("after"), 1);
    work.Finish();
    ADD_FAILURE() << "the failure was lost";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "sheet 12, problem 3: no working");
  }
  work.Give(task("later"), 1);
  EXPECT_NO_THROW(work.Finish());
  EXPECT_EQ(ran, std::vector<std::string>{"good"});
}

}  // namespace
}  // namespace quorvane
