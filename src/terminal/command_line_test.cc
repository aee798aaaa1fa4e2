/*
 * Checks the command line's answers as values, then their delivery to a device that refuses every
 * write. A table holds the answered and refused arguments, each run through a helper that supplies
 * the program name.
 */
#include "terminal/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvane {
namespace {

// Takes the list by value, so that putting the program name in front leaves the caller's case as
// it was.
std::optional<CommandLineAnswer> Answer(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quorvane");
  return AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLineTest, AnswersHelpAndVersionAndRefusesEverythingElse) {
  struct Case {
    std::vector<const char*> arguments;
    int exit_status;
    // Only the start of the output is compared, so the help text may change below its usage line.
    std::string out_start;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"--help"}, 0, "usage: quorvane [--help | --version]\n", ""},
      {{"--version"}, 0, "quorvane " QUORVANE_VERSION "\n", ""},
      {{"--version", "--help"}, 0, "quorvane " QUORVANE_VERSION "\n", ""},
      {{"-h"}, 2, "", "quorvane: unknown option '-h'; see quorvane --help\n"},
      {{"--helpful"}, 2, "", "quorvane: unknown option '--helpful'; see quorvane --help\n"},
      {{"--help", "sheet.prn"}, 2, "",
       "quorvane: unexpected argument 'sheet.prn'; quorvane takes no arguments, see quorvane --help\n"},
      {{"-"}, 2, "", "quorvane: unexpected argument '-'; quorvane takes no arguments, see quorvane --help\n"},
      {{""}, 2, "", "quorvane: unexpected argument ''; quorvane takes no arguments, see quorvane --help\n"},
  };
  for (const Case& c : cases) {
    const std::optional<CommandLineAnswer> answer = Answer(c.arguments);
    ASSERT_TRUE(answer.has_value()) << c.arguments[0];
    EXPECT_EQ(answer->exit_status, c.exit_status) << c.arguments[0];
    EXPECT_EQ(answer->out.substr(0, c.out_start.size()), c.out_start) << c.arguments[0];
    // An empty expected start matches any output, so this line is what proves that a refusal
    // leaves standard output empty.
    EXPECT_EQ(answer->out.empty(), c.out_start.empty()) << c.arguments[0];
    EXPECT_EQ(answer->err, c.err) << c.arguments[0];
  }
}

TEST(CommandLineTest, NoArgumentsStartsTheProgram) {
  EXPECT_FALSE(Answer({}).has_value());
  // An argc of 0 has not even a program name; the helper cannot make this case because it adds
  // one.
  const char* no_arguments[] = {nullptr};
  EXPECT_FALSE(AnswerCommandLine(0, no_arguments).has_value());
}

TEST(CommandLineTest, AnAnswerThatCannotBeWrittenIsAFailure) {
  // Writes to /dev/full fail with ENOSPC, the source of the "No space left on device" text below.
  std::FILE* full = std::fopen("/dev/full", "w");
  std::FILE* err = std::tmpfile();
  ASSERT_NE(full, nullptr);
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(DeliverAnswer({0, "quorvane " QUORVANE_VERSION "\n", ""}, full, err), 1);
  // The stream was just written, so it must be repositioned before it can be read, here from its
  // start.
  std::rewind(err);
  char message[200] = {};
  ASSERT_NE(std::fgets(message, sizeof message, err), nullptr);
  EXPECT_STREQ(message, "quorvane: cannot write to standard output: No space left on device\n");
  std::fclose(full);
  std::fclose(err);
}

}  // namespace
}  // namespace quorvane
