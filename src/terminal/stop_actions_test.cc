#include "terminal/stop_actions.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "terminal/child_process.h"

namespace quorvane {
namespace {

TEST(StopActions, EndTheRunningProgramsWholeGroupAndKillWhatOutlastsSigterm) {
  struct Case {
    std::string script;
    int ended_by;
  };
  const Case cases[] = {
      {"sleep 30 & wait", SIGTERM},
      {"trap '' TERM; sleep 30 & wait", SIGKILL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ChildProcess child("/bin/sh", {"sh", "-c", c.script}, {});
    usleep(100'000);  // for the trap to be set
    RunStopActionsBeforeRestoring();
    const int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.ended_by);
    // The sleep it started ends with it, and is reaped as an orphan soon after.
    for (int wait = 0; wait < 200 && kill(-child.id(), 0) == 0; ++wait) usleep(10'000);
    EXPECT_NE(kill(-child.id(), 0), 0) << "the sleep it started was not ended with it";
  }
  // Once it has ended, it is no longer the one a stop ends.
  ChildProcess ended("/bin/sh", {"sh", "-c", "exit 0"}, {});
  ended.Wait();
  ChildProcess left("/bin/sh", {"sh", "-c", "sleep 0.3"}, {});
  const pid_t left_id = left.id();
  left.Leave();
  RunStopActionsBeforeRestoring();
  EXPECT_EQ(kill(left_id, 0), 0) << "a program left to end by itself is not ended";
  int status = 0;
  waitpid(left_id, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
}

}  // namespace
}  // namespace quorvane
