/*
 * Shows the order of the two screens by what happens to a typed 1. Without Enter the title takes
 * it, draws itself again and runs out of keys, so no worksheet starts; after Enter the menu takes
 * it and runs the linear worksheet once.
 */
#include "shell/program.h"

#include <gtest/gtest.h>

#include "shell/fake_context.h"

namespace quorvane {
namespace {

TEST(ProgramStart, ShowsTheTitleThenTheMenu) {
  FakeContext fake;
  int worksheet_runs = 0;
  WorksheetRunners worksheets;
  worksheets.linear = [&](Context&) { ++worksheet_runs; };
  fake.keyboard.Type("1");
  EXPECT_THROW(ProgramStart(fake.context, worksheets), KeyScriptExhausted)
      << "the title screen waits before anything else";
  EXPECT_EQ(fake.console.Text(9, 34, 45), "QUORVANE 3.1");
  EXPECT_EQ(worksheet_runs, 0);

  FakeContext second;
  second.keyboard.Press(kEnterKey);
  second.keyboard.Type("1");
  // Quits the menu after the worksheet; without it the script would run out.
  second.keyboard.Type("4");
  int runs = 0;
  WorksheetRunners counting;
  counting.linear = [&](Context&) { ++runs; };
  ProgramStart(second.context, counting);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(second.console.Text(15, 26, 53), " 4.     Quit                ");
}

}  // namespace
}  // namespace quorvane
