#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_code.h"
#include "class/class_set.h"
#include "platform/time_of_day_text.h"
#include "solutions/solutions.h"

namespace quorvane {

// A command line quorvane-class refuses; the message names the option.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PaperChoice { kSystem, kA4, kLetter };

inline constexpr int kDefaultWaitSeconds = 60, kLongestWaitSeconds = 3600;

struct ClassOptions {
  ClassSetChoices set;
  bool seeded = false;  // else the set starts at the time of day
  std::string out;
  PaperChoice paper = PaperChoice::kSystem;
  bool pdf = true;
  bool force = false;
  int wait_seconds = kDefaultWaitSeconds;  // with force, for another run making the set
  bool solutions = false;
  std::string method;  // as --method names it; empty for each worksheet's own
  bool large_print = false;
  std::optional<CheckPolicy> self_check;  // a check code on every worksheet, and what it shows
  std::string check_url;                  // the check page's address, for a QR code beside it
  std::optional<CheckChoices> code;       // the one job a --code stands for
};

// How the set's worked solutions are worked, or none when they are not asked for.
std::optional<SolutionMethod> SolutionsOf(const ClassOptions& options);

enum class ClassRequest { kRun, kHelp, kVersion };
struct ClassCommand {
  ClassRequest request = ClassRequest::kRun;
  ClassOptions options;
};

extern const char kClassUsage[];

// The options given, by name ("--level"), each with its value ("" for a flag).
using GivenOptions = std::map<std::string, std::string>;
// Throws UsageError for an argument that is not an option, or one given twice.
GivenOptions ReadGivenOptions(const std::vector<std::string>& arguments);

// Why the value given for `option` is refused, without the option's name, or "" when it
// is right or not given. Values that depend on the worksheet or the root kind are judged
// by those given with them, and left alone when those are wrong.
std::string ClassChoiceProblem(const GivenOptions& given, const std::string& option);

// Why a browser would not save the set's files under `name` as it stands (a character it
// changes or refuses in a file's name), or "".
std::string DownloadNameProblem(std::string_view name);

// Arguments handed over as one string, each ended by a NUL, as the page hands them.
std::vector<std::string> NulEndedWords(std::string_view words);

// Reads the arguments after the program's name; throws UsageError.
ClassCommand ParseClassCommand(const std::vector<std::string>& arguments);

// `word` as a POSIX shell takes it: as it is, or in single quotes; a control character
// (a newline, or a C1 control of UTF-8 such as U+0085) as $'\n' or $'\302\205', so that
// the word stays on one line and drives no terminal.
std::string ShellWord(std::string_view word);

// `text` in single quotes for a message, or, where it holds a control character, as
// ShellWord quotes it, so that the message stays one line.
std::string Quoted(std::string_view text);

// `text` (a name given) as a message shows it: as it is, or, where it holds a control
// character, as ShellWord quotes it, so that the message stays one line.
std::string MessageWord(std::string_view text);

// The quorvane-class command line that makes the set of `options`, each word a ShellWord.
std::string ClassCommandLine(const ClassOptions& options);

// What each file's name adds to the set's name; the longest bounds the name's length.
inline constexpr std::string_view kRawJobsEnd = ".prn", kWorksheetsEnd = "-worksheets.pdf", kKeysEnd = "-keys.pdf",
                                  kSolutionsEnd = "-solutions.pdf", kLargePrintEnd = "-large-print.pdf",
                                  kSolutionsLargePrintEnd = "-solutions-large-print.pdf";
inline constexpr std::array<std::string_view, 6> kSetFileEnds = {kRawJobsEnd,   kWorksheetsEnd, kKeysEnd,
                                                                 kSolutionsEnd, kLargePrintEnd, kSolutionsLargePrintEnd};
inline constexpr std::size_t kLongestFileName = 255;  // bytes
// The most a file's name gets while it is written: "." and ".XXXXXX" around it from
// quorvane-class, ".crdownload" or ".part" after it from a browser.
inline constexpr std::size_t kTemporaryRoom = 11;
// The longest name of a set's files: its longest file and that file's temporary fit a
// file name. Large print's files are longer still, and shorten it for sets that have them.
std::size_t LongestSetName();

// The files a set writes, in the order the summary names them.
struct SetFiles {
  std::filesystem::path raw_jobs, worksheets, keys;
  std::filesystem::path solutions;  // empty without --solutions
  std::filesystem::path large_print = {}, solutions_large_print = {};  // empty without --large-print
  std::vector<std::filesystem::path> all() const;
};
SetFiles FilesOf(const ClassOptions& options);
// The other files a set of its name can have, an earlier set's.
std::vector<std::filesystem::path> FilesNotWritten(const ClassOptions& options);

}  // namespace quorvane
