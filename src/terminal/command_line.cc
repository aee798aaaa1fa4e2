/*
 * Answers --help, --version and wrong arguments as plain text, before any screen is set up.
 * AnswerCommandLine only builds the answer, and DeliverAnswer writes it and gives the exit status,
 * so the two can be tested apart. An empty optional means that there is nothing to answer.
 */
#include "terminal/command_line.h"

#include <string_view>

#include "platform/command_answer.h"

namespace quorvane {
namespace {

constexpr char kHelp[] =
    "usage: quorvane [--help | --version]\n"
    "Makes algebra worksheets with their answer keys from a colour menu in the terminal:\n"
    "linear equations, quadratic equations and systems of two equations.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Without arguments the program starts in the terminal (80x24 or larger). The\n"
    "environment variable LPT1 says where the printed jobs go; unset, they are saved\n"
    "as printouts/sheet-N.prn and .pdf in the current directory. QUORVANE_CHECK_URL, the\n"
    "address of the published page, puts a check code and its QR code on each worksheet's\n"
    "PDF, for students to check their answers there. See quorvane(1).\n";

CommandLineAnswer UsageError(std::string_view argument) {
  // A lone "-" and an empty string count as arguments, not options. The size test also keeps
  // front() from an empty view.
  const bool option = argument.size() > 1 && argument.front() == '-';
  std::string message = "quorvane: ";
  message += option ? "unknown option '" : "unexpected argument '";
  message += argument;
  message += option ? "'; see quorvane --help\n" : "'; quorvane takes no arguments, see quorvane --help\n";
  return {2, "", message};
}

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(int argc, const char* const* argv) {
  // All arguments are checked before one is answered, so "--help sheet.prn" is refused, not
  // answered with the help.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument != "--help" && argument != "--version") return UsageError(argument);
  }
  // This covers an argc of 0 too, where argv[1] must not be read. Past it the first argument
  // decides: "--version --help" shows the version.
  if (argc < 2) return std::nullopt;
  if (std::string_view(argv[1]) == "--help") return CommandLineAnswer{0, kHelp, ""};
  return CommandLineAnswer{0, "quorvane " QUORVANE_VERSION "\n", ""};
}

int DeliverAnswer(const CommandLineAnswer& answer, std::FILE* out, std::FILE* err) {
  if (WriteCommandAnswer("quorvane", answer.out, out, err) != 0) return 1;
  std::fputs(answer.err.c_str(), err);
  return answer.exit_status;
}

}  // namespace quorvane
