#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace quorvane {

// What the command line gets before the program starts: the text for standard output
// or standard error, and the exit status.
struct CommandLineAnswer {
  int exit_status = 0;
  std::string out;
  std::string err;
};

// No arguments: nothing to answer, the full-screen program starts. --help and
// --version are answered; any other argument is a usage error that names it.
std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv);

// Writes the answer to the two streams. Its exit status, or 1 when the text cannot
// be written (a full disk, a closed stream), said on `err`.
int DeliverAnswer(const CommandLineAnswer& answer, std::FILE* out, std::FILE* err);

}  // namespace quorvane
