/*
 * Turns the arguments of quorvane-class into a checked ClassCommand, and options back into a
 * command line, file names and message texts. ReadGivenOptions splits the arguments into names and
 * values, checking little more than their form; ClassChoiceProblem then judges one option in the
 * light of the others, and ParseClassCommand throws the first problem it meets as a UsageError.
 * Values are converted only after that check, which is why the conversions dereference their
 * optionals without a test. The other functions take options that have been through this.
 */
#include "class/class_options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <optional>

#include "check/check_mark.h"

namespace quorvane {
namespace {

// Each of these needs a value, after an equals sign or as the next argument. The array's size has
// to grow with the list; a size too large would leave empty names at its end.
const std::array<std::string_view, 13> kValueOptions = {
    "--worksheet", "--roots", "--level", "--places",    "--problems", "--versions", "--seed",
    "--paper",     "--out",   "--method", "--check-url", "--code",     "--wait"};
// Its value, a policy's name, may be left out.
constexpr std::string_view kSelfCheck = "--self-check";
// What a code holds, and so refused beside it.
const std::array<std::string_view, 8> kCodeHolds = {"--worksheet", "--roots", "--level",  "--places",
                                                    "--problems",  "--versions", "--seed", "--self-check"};
// A flag is stored with an empty value, so later code asks only whether its name is in the map.
const std::array<std::string_view, 6> kFlagOptions = {"--no-pdf", "--force", "--solutions", "--large-print", "--help",
                                                      "--version"};

// The longest end of the files every set can have; large print's are longer.
constexpr std::array<std::string_view, 4> kSetEnds = {kRawJobsEnd, kWorksheetsEnd, kKeysEnd, kSolutionsEnd};
// Picked by length while compiling, so the limit on a set's name follows when one of the four ends
// changes.
constexpr std::string_view kLongestEnd = *std::max_element(
    kSetEnds.begin(), kSetEnds.end(), [](std::string_view a, std::string_view b) { return a.size() < b.size(); });

// The longest end of the files a set of these options writes.
std::string_view LongestEndOf(const GivenOptions& given) {
  // The returns below name the longest end outright and rely on this order of lengths. The build
  // stops if a changed end breaks it, as names would then be measured against too short an end.
  static_assert(kLargePrintEnd.size() > kLongestEnd.size() && kSolutionsLargePrintEnd.size() > kLargePrintEnd.size());
  if (given.count("--large-print") == 0) return kLongestEnd;
  return given.count("--solutions") != 0 ? kSolutionsLargePrintEnd : kLargePrintEnd;
}

// Takes the whole text or nothing: from_chars stops at the first character that is no digit, so
// 12a leaves `end` short and gives nullopt, as do an empty text, a leading space or plus sign, and
// a number too large for int. 007 gives 7, and -3 gives -3, which the caller's range has to
// refuse.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The pointer leads into `given` and is good only as long as the map is. nullptr means not given;
// a flag that was given has a pointer to an empty string.
const std::string* Find(const GivenOptions& given, const std::string& name) {
  const auto found = given.find(name);
  return found == given.end() ? nullptr : &found->second;
}

// nullptr stands both for no worksheet and for a name that is not one. Checks that depend on the
// worksheet then stay silent, so the mistake is reported once, under --worksheet.
const WorksheetDescriptor* GivenWorksheet(const GivenOptions& given) {
  const std::string* name = Find(given, "--worksheet");
  if (name == nullptr) return nullptr;
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    if (*name == worksheet.name) return &worksheet;
  }
  return nullptr;
}

// Kinds are numbered from 1 in the table's order, so the entry at index 0 gives 1.
// ClassCommandLine subtracts the 1 again to find the name.
std::optional<std::int16_t> KindNamed(const WorksheetDescriptor& worksheet, std::string_view name) {
  for (std::size_t i = 0; i < worksheet.kinds.size(); ++i) {
    if (name == worksheet.kinds[i].name) return static_cast<std::int16_t>(i + 1);
  }
  return std::nullopt;
}

// Known only once the worksheet and its root kind are right.
std::optional<bool> GivenDecimalSystems(const GivenOptions& given) {
  const WorksheetDescriptor* worksheet = GivenWorksheet(given);
  const std::string* kind = Find(given, "--roots");
  if (worksheet == nullptr || kind == nullptr || !KindNamed(*worksheet, *kind)) return std::nullopt;
  // The worksheet is compared as well as the kind, because the numbers start at 1 again on each
  // worksheet.
  return worksheet->worksheet == WorksheetName::kSystems && KindNamed(*worksheet, *kind) == kDecimalSystems;
}

std::string Levels(const WorksheetDescriptor& worksheet) { return "1 to " + std::to_string(worksheet.levels); }

// Shared by the messages for a wrong and for a missing --problems, and built from the limits the
// check uses, so the texts agree with it.
const std::string kProblemsWanted = "an even number from " + std::to_string(kFewestProblems) + " to " +
                                    std::to_string(kMostProblems);

// "" for a whole number from `lowest` to `highest` that `accepts` takes, else what is wanted.
std::string NumberProblem(const std::string& text, int lowest, int highest, const std::string& wanted,
                          bool (*accepts)(int) = nullptr) {
  // With the usage's 2 to 100 problems, 7 is in range but not even, 102 is even but too large and
  // 8x is no number; all three give the same message.
  const std::optional<int> value = WholeNumber(text);
  if (!value || *value < lowest || *value > highest || (accepts != nullptr && !accepts(*value))) {
    return Quoted(text) + " is not " + wanted;
  }
  return "";
}

bool IsEven(int value) { return value % 2 == 0; }

// A method is for quadratics or for systems; a linear equation is worked one way only.
std::string MethodProblem(const GivenOptions& given, const std::string& name) {
  // The order decides which mistake is named: a method without --solutions is refused whatever it
  // is called, and a misspelt one is reported as unknown before the worksheet matters.
  if (given.count("--solutions") == 0) return "goes with --solutions";
  const std::optional<SolutionMethod> method = SolutionMethodNamed(name);
  if (!method) return Quoted(name) + " is not a method (factor, formula, square, elimination, substitution or cramer)";
  const WorksheetDescriptor* worksheet = GivenWorksheet(given);
  if (worksheet == nullptr) return "";
  switch (worksheet->worksheet) {
    case WorksheetName::kLinear:
      return "the linear worksheet is worked one way only, with no --method";
    case WorksheetName::kQuadratic:
      return IsQuadraticMethod(*method) ? ""
                                        : Quoted(name) + " is not a method of the quadratic worksheet (factor, formula "
                                                         "or square)";
    case WorksheetName::kSystems:
      return IsSystemsMethod(*method) ? ""
                                      : Quoted(name) + " is not a method of the systems worksheet (elimination, "
                                                       "substitution or cramer)";
  }
  return "";
}

// The rules for the name of a set's files, wherever they are saved: its last part names
// files, not folders, hidden or not, that fit a file name with the longest end.
std::string SetNameProblem(const std::string& out, std::string_view longest_end) {
  if (out.empty()) return "the set's files need a name";
  if (out.front() == '-') return Quoted(out) + " looks like an option, not a name for the set's files";
  // Only the last part of the path is judged from here on: classes/.old/period3 passes, .period3
  // does not, and a trailing slash leaves this part empty.
  const std::string last = std::filesystem::path(out).filename().string();
  if (last.empty()) return Quoted(out) + " names a folder, not the set's files";
  if (last.front() == '.') return Quoted(last) + " starts with a dot, which hides the set's files";
  // While it is written the file has a temporary name longer than its own, so room for that is
  // taken off as well as the end. The length is in bytes, not letters: an é in UTF-8 counts as
  // two.
  const std::size_t longest = kLongestFileName - kTemporaryRoom - longest_end.size();
  if (last.size() > longest) {
    return "the name is " + std::to_string(last.size()) + " bytes long; " + std::to_string(longest) +
           " at most, for NAME" + std::string(longest_end) + " to fit a file name while it is written";
  }
  return "";
}

// The value given for `option`, refused as its problem; nullptr when it is not given.
const std::string* Checked(const GivenOptions& given, const std::string& option) {
  // An option that is not given has no problem, so nothing is thrown for it and Find returns
  // nullptr. A missing option is an error only through Required.
  const std::string problem = ClassChoiceProblem(given, option);
  if (!problem.empty()) throw UsageError(option + ": " + problem);
  return Find(given, option);
}

const std::string& Required(const GivenOptions& given, const std::string& option, const std::string& wanted) {
  const std::string* value = Checked(given, option);
  if (value == nullptr) throw UsageError(option + ": missing (" + wanted + ")");
  return *value;
}

}  // namespace

// Each turn takes one argument, or two when the value is the next one, which the inner ++i steps
// over. --level=3 and --level 3 store the same entry. The name is cut at the first equals sign, so
// --out=a=b stores a=b.
GivenOptions ReadGivenOptions(const std::vector<std::string>& arguments) {
  GivenOptions given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i], value;
    if (name.rfind("--", 0) != 0) throw UsageError(Quoted(name) + ": not an option (see --help)");
    const std::size_t equals = name.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    if (Contains(kFlagOptions, name)) {
      if (inline_value) throw UsageError(name + ": takes no value");
    } else if (name == kSelfCheck) {
      // The next argument is taken only if it names a policy; in --self-check --force it is left
      // for the next turn and the value stays empty, which later means hints. A misspelt policy
      // after a space is therefore refused as not an option, but after an equals sign as a wrong
      // policy.
      if (!inline_value && i + 1 < arguments.size() && CheckPolicyNamed(arguments[i + 1])) value = arguments[++i];
    } else if (Contains(kValueOptions, name)) {
      if (!inline_value) {
        if (i + 1 == arguments.size()) throw UsageError(name + ": needs a value (see --help)");
        value = arguments[++i];
        // No value starts so: this is an option given after a forgotten value.
        if (value.rfind('-', 0) == 0) {
          // Only a value from the next argument is tested here. --out=-x gets past this point and
          // is refused by the rules for a set's name instead.
          throw UsageError(name + ": " + Quoted(value) + " looks like an option, not a value (see --help)");
        }
      }
    } else {
      throw UsageError(MessageWord(name) + ": no such option (see --help)");
    }
    // emplace leaves an existing entry alone and returns false, so a repeated option is an error
    // even with the same value, and no later one silently wins.
    if (!given.emplace(name, value).second) throw UsageError(name + ": given twice");
  }
  return given;
}

// Gives the problem as text rather than throwing, and "" for an option that is fine, not given, or
// without a rule here. An option whose check needs another that is missing or wrong also gives "",
// so callers must check that other option too.
std::string ClassChoiceProblem(const GivenOptions& given, const std::string& option) {
  const std::string* found = Find(given, option);
  if (found == nullptr) return "";
  const std::string& text = *found;
  const WorksheetDescriptor* worksheet = GivenWorksheet(given);
  if (option == "--worksheet") {
    return worksheet != nullptr ? "" : Quoted(text) + " is not a worksheet (linear, quadratic or systems)";
  }
  if (option == "--roots") {
    if (worksheet == nullptr || KindNamed(*worksheet, text)) return "";
    return Quoted(text) + " is not a root kind of the " + std::string(worksheet->name) + " worksheet (" +
           KindNamesText(*worksheet) + ")";
  }
  if (option == "--level") {
    if (worksheet == nullptr) return "";
    // The upper limit is the worksheet's own: by the usage text, level 4 is right for linear and
    // wrong for systems.
    return NumberProblem(text, 1, worksheet->levels,
                         "a level of the " + std::string(worksheet->name) + " worksheet (" + Levels(*worksheet) + ")");
  }
  if (option == "--places") {
    // Unknown and false differ here: while the worksheet or kind is missing or wrong, --places is
    // left unjudged; once they are known not to be decimal systems, it is refused whatever its
    // value.
    const std::optional<bool> decimal_systems = GivenDecimalSystems(given);
    if (!decimal_systems) return "";
    if (!*decimal_systems) return "only decimal systems have decimal places";
    return NumberProblem(text, 1, 2, "1 or 2");
  }
  if (option == "--problems") return NumberProblem(text, kFewestProblems, kMostProblems, kProblemsWanted, IsEven);
  if (option == "--versions") {
    return NumberProblem(text, 1, kMostVersions, "a number of versions from 1 to " + std::to_string(kMostVersions));
  }
  if (option == "--seed") return ParseTimeOfDay(text) ? "" : Quoted(text) + " is not a time of day HH:MM:SS.hh";
  if (option == "--paper") return text == "a4" || text == "letter" ? "" : Quoted(text) + " is not a4 or letter";
  // The limit depends on the other options. By the usage text a name of 229 bytes fits by itself,
  // is one byte too long with --large-print and eleven too long with --solutions as well.
  if (option == "--out") return SetNameProblem(text, LongestEndOf(given));
  if (option == "--solutions" && given.count("--no-pdf") != 0) return "the solutions are a PDF, which --no-pdf leaves out";
  if (option == "--large-print" && given.count("--no-pdf") != 0) return "large print is a PDF, which --no-pdf leaves out";
  if (option == "--method") return MethodProblem(given, text);
  if (option == "--wait") {
    if (given.count("--force") == 0) return "goes with --force";
    return NumberProblem(text, 1, kLongestWaitSeconds,
                         "a number of seconds from 1 to " + std::to_string(kLongestWaitSeconds));
  }
  if (option == "--self-check") {
    // An empty text is --self-check without a policy and stands for the default, so it is no
    // mistake.
    return text.empty() || CheckPolicyNamed(text) ? "" : Quoted(text) + " is not answers, hints or working";
  }
  if (option == "--check-url") {
    // --code counts as well, since the code holds the policy and --self-check is refused beside
    // it.
    if (given.count("--self-check") == 0 && given.count("--code") == 0) return "only with --self-check or --code";
    const std::string problem = CheckUrlProblem(text);
    return problem.empty() ? "" : Quoted(text) + ": " + problem;
  }
  if (option == "--code") return ReadCheckCode(text) ? "" : Quoted(text) + " has a typo";
  return "";
}

namespace {

// Both ends belong to the range; a single character has `first` equal to `last`.
struct CodePoints {
  char32_t first, last;
};

// What Chromium changes as it saves a file (base/i18n's illegal characters in a file
// name): Unicode's format characters, invisible, many of them direction controls.
constexpr CodePoints kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F}};
// And white space at the start of a name.
constexpr CodePoints kWhiteSpace[] = {{0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0},
                                      {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
                                      {0x205F, 0x205F}, {0x3000, 0x3000}};

template <std::size_t N>
bool Among(const CodePoints (&ranges)[N], char32_t c) {
  return std::any_of(std::begin(ranges), std::end(ranges), [c](CodePoints r) { return r.first <= c && c <= r.last; });
}

// The mask drops the plane and the lowest bit, which finds the last two code points of each plane:
// 0x1FFFF gives 0xFFFE, while 0xFFFD gives 0xFFFC and is let through. The first test adds the 32
// from U+FDD0.
bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// The code point UTF-8 `text` has at `at`, moving `at` past it; a byte that starts no
// sequence is taken as itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte tells the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. A
  // stray continuation byte, 0x80 to 0xBF, also counts as 1.
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut short by the end of the text is taken byte by byte too. So `at` moves on by at
  // least one and never beyond the end, on which the caller's loop relies; `at` must be inside the
  // text on entry.
  if (length == 1 || at + length > text.size()) return byte(at++);
  // For the bytes E2 80 AE the mask is 0x0F and leaves 2; the next byte adds six bits, giving
  // 0x80, and the last gives 0x202E.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
  at += length;
  return c;
}

// A code point named as Unicode names it, U+202E.
std::string CodePointName(char32_t c) {
  // At least four digits are written, more when needed: U+00AD, U+1D173. Four bytes decode to no
  // more than 0x1FFFFF, so eight characters and the NUL are the most that is stored.
  char name[12];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace

std::string DownloadNameProblem(std::string_view name) {
  const std::string changes = ", which a browser changes in a file's name";
  for (std::size_t at = 0; at < name.size();) {
    // Noted before the call below, which moves `at` on.
    const bool first = at == 0;
    const char32_t c = NextCodePoint(name, at);
    if (c < 0x20 || c == 0x7f) return Quoted(name) + " has a control character" + changes;
    // The test against 0x80 has to come first, because the cast keeps only the low byte: U+012A
    // would otherwise pass for an asterisk, 0x2A.
    if (c < 0x80 && std::string_view("/\\:*?\"<>|~").find(static_cast<char>(c)) != std::string_view::npos) {
      return Quoted(name) + " has a " + std::string(1, static_cast<char>(c)) + changes;
    }
    // Not quoted: the character would change the message as it changes the name.
    if (c >= 0x80 && c <= 0x9F) return "the name has " + CodePointName(c) + ", a control character" + changes;
    if (Among(kFormatCharacters, c)) {
      return "the name has " + CodePointName(c) + ", an invisible or direction character" + changes;
    }
    if (IsNoncharacter(c)) return "the name has " + CodePointName(c) + ", a noncharacter" + changes;
    // White space counts only in first place, so the space in "period 3" is accepted. A leading
    // tab does not get this far, being refused above as a control character.
    if (first && Among(kWhiteSpace, c)) {
      return "the name starts with " + CodePointName(c) + ", white space, which a browser removes from a file's name";
    }
  }
  return "";
}

// The limits are typed out here while the checks use constants and the worksheet table, so a
// changed limit has to be changed in this text too. The name lengths 229, 228 and 218 each make
// 244 with the longest end of their case: -worksheets.pdf has 15 bytes, -large-print.pdf 16 and
// -solutions-large-print.pdf 26.
const char kClassUsage[] =
    "usage: quorvane-class --worksheet WORKSHEET --roots KIND --level N --problems N --out NAME [OPTION...]\n"
    "       quorvane-class --code CODE --out NAME [OPTION...]\n"
    "Makes a class set: different versions of one worksheet, each with its own sheet number,\n"
    "so that every student gets one and each key is found by the number on the student's page.\n"
    "\n"
    "  --worksheet linear|quadratic|systems\n"
    "  --roots KIND         linear: whole, integer, fractional or decimal\n"
    "                       quadratic: whole, integer, fractional or complex\n"
    "                       systems: integer, fractional or decimal\n"
    "  --level N            1 to 5 (systems 1 to 3)\n"
    "  --places 1|2         decimal places of decimal systems (needed there, refused elsewhere)\n"
    "  --problems N         an even number from 2 to 100\n"
    "  --versions N         1 to 999 (default 1)\n"
    "  --seed HH:MM:SS.hh   the clock reading of version 1 (default: the time of day)\n"
    "  --paper a4|letter    the PDFs' paper (default: the system's, from PAPERSIZE or /etc/papersize)\n"
    "  --out NAME           the set's files: NAME.prn, NAME-worksheets.pdf and NAME-keys.pdf\n"
    "                       (NAME starts with neither a dot nor a dash; 229 bytes at most)\n"
    "  --no-pdf             write only NAME.prn\n"
    "  --solutions          write NAME-solutions.pdf too: every problem worked step by step\n"
    "  --method NAME        how the solutions work them: quadratic factor (the default),\n"
    "                       formula or square; systems elimination (the default),\n"
    "                       substitution or cramer\n"
    "  --large-print        write NAME-large-print.pdf too (and with --solutions\n"
    "                       NAME-solutions-large-print.pdf): the worksheets for low vision,\n"
    "                       in 18-point type, one problem a line (NAME 228 bytes at most,\n"
    "                       with --solutions 218)\n"
    "  --force              replace an earlier set of the name, removing its files this set\n"
    "                       does not write; wait for another run making it\n"
    "  --wait SECONDS       with --force, how long to wait for that run: 1 to 3600 (default\n"
    "                       60); then the set is not made\n"
    "  --self-check [answers|hints|working]\n"
    "                       print a check code on each version's worksheet, with which a student\n"
    "                       checks the answers on the page: answers gives verdicts only, hints\n"
    "                       (the default) also each problem's first step, working all of it\n"
    "  --check-url URL      the page's address (http or https, no #, 64 bytes at most): a QR\n"
    "                       code of URL#CODE beside the check code\n"
    "  --code CODE          rebuild the one version of a student's check code, with its own\n"
    "                       worksheet, key and solutions options; its NAME.prn is byte for byte\n"
    "                       the one in the class set\n"
    "  --help, --version\n"
    "\n"
    "NAME.prn holds the versions' print jobs one after the other, exactly as quorvane prints\n"
    "them; NAME-worksheets.pdf every version's worksheet, each version starting on a new sheet\n"
    "for double-sided printing; NAME-keys.pdf every version's answer key in the same order;\n"
    "NAME-solutions.pdf every version's worked solutions under its sheet number, in the\n"
    "order of the keys, each step checked with exact arithmetic against the version's key.\n"
    "\n"
    "Version 1 is the worksheet that quorvane, just started, prints first with the same\n"
    "choices when its clock reads the seed both times it reads it (for the sample and for the\n"
    "problems). Each next version takes the next hundredth of a second (after 23:59:59.99 comes\n"
    "00:00:00.00), skipping every reading whose printed sheet number an earlier version\n"
    "already has (1000 prints as 100, so it counts as 100). The same seed and options give\n"
    "the same files on every machine.\n"
    "\n"
    "When done it prints the files written and the seed used, for example:\n"
    "  period3.prn period3-worksheets.pdf period3-keys.pdf seed 09:15:00.00\n"
    "Exit status: 0 done; 1 the set could not be made or written, or another run is making a\n"
    "set of the name (with --force: still after --wait); no file of it is left, and an\n"
    "earlier set is as it was;\n"
    "2 a usage error (nothing is written).\n";

// A word counts only when a NUL ends it: a NUL b NUL gives a and b, but a NUL b gives only a. Two
// NULs in a row give an empty word. The words are copies and do not depend on the text passed in.
std::vector<std::string> NulEndedWords(std::string_view words) {
  std::vector<std::string> split;
  for (std::size_t end; (end = words.find('\0')) != std::string_view::npos; words.remove_prefix(end + 1)) {
    split.emplace_back(words.substr(0, end));
  }
  return split;
}

namespace {
void ReadSetChoices(const GivenOptions& given, ClassOptions& options);
}  // namespace

ClassCommand ParseClassCommand(const std::vector<std::string>& arguments) {
  const GivenOptions given = ReadGivenOptions(arguments);
  ClassCommand command;
  // Help and version are answered before any value is judged, so --help beside --level 99 still
  // gives help. The arguments have been split by then, though, so an unknown option beside --help
  // is an error.
  if (given.count("--help") != 0) {
    command.request = ClassRequest::kHelp;
    return command;
  }
  if (given.count("--version") != 0) {
    command.request = ClassRequest::kVersion;
    return command;
  }
  ClassOptions& options = command.options;
  ClassSetChoices& set = options.set;
  if (const std::string* code = Checked(given, "--code")) {
    for (const std::string_view held : kCodeHolds) {
      if (given.count(std::string(held)) != 0) throw UsageError(std::string(held) + ": not with --code, which holds it");
    }
    // Checked has read this code without finding a problem, so the optional holds a value.
    const CheckChoices choices = *ReadCheckCode(*code);
    set = OneVersionSet(choices);
    options.seeded = true;
    options.self_check = choices.policy;
    options.code = choices;
  } else {
    ReadSetChoices(given, options);
  }
  if (const std::string* paper = Checked(given, "--paper")) {
    // The check lets only two texts through, so whatever is not a4 is letter.
    options.paper = *paper == "a4" ? PaperChoice::kA4 : PaperChoice::kLetter;
  }
  options.out = Required(given, "--out", "the name of the set's files, for example --out period3");
  options.pdf = given.count("--no-pdf") == 0;
  options.force = given.count("--force") != 0;
  if (const std::string* wait = Checked(given, "--wait")) options.wait_seconds = *WholeNumber(*wait);
  // Asked through Checked and not by counting, so that --solutions beside --no-pdf is refused.
  // FilesOf relies on this: it names the solutions and the large print without looking at `pdf`
  // again.
  options.solutions = Checked(given, "--solutions") != nullptr;
  options.large_print = Checked(given, "--large-print") != nullptr;
  if (const std::string* method = Checked(given, "--method")) options.method = *method;
  if (const std::string* url = Checked(given, "--check-url")) options.check_url = *url;
  return command;
}

namespace {

void ReadSetChoices(const GivenOptions& given, ClassOptions& options) {
  ClassSetChoices& set = options.set;
  // The worksheet has to be checked first. Once it is known, the pointer below is not null and the
  // checks of --roots, --level and --places give a real verdict instead of staying silent.
  Required(given, "--worksheet", "linear, quadratic or systems");
  const WorksheetDescriptor& worksheet = *GivenWorksheet(given);
  set.worksheet = worksheet.worksheet;
  set.kind = *KindNamed(worksheet, Required(given, "--roots", KindNamesText(worksheet)));
  set.level = static_cast<std::int16_t>(*WholeNumber(Required(given, "--level", Levels(worksheet))));
  if (const std::string* places = Checked(given, "--places")) {
    set.places = static_cast<std::int16_t>(*WholeNumber(*places));
  } else if (GivenDecimalSystems(given) == true) {
    throw UsageError("--places: missing (1 or 2, for decimal systems)");
  }
  set.problems = *WholeNumber(Required(given, "--problems", kProblemsWanted));
  if (const std::string* versions = Checked(given, "--versions")) set.versions = *WholeNumber(*versions);
  if (const std::string* seed = Checked(given, "--seed")) {
    set.seed = *ParseTimeOfDay(*seed);
    // Records that the seed was chosen, by which ClassCommandLine decides whether to write --seed.
    options.seeded = true;
  }
  if (const std::string* policy = Checked(given, "--self-check")) {
    options.self_check = policy->empty() ? CheckPolicy::kHints : *CheckPolicyNamed(*policy);
  }
}

}  // namespace

namespace {

// How many bytes of `text` from `at` are a control character: a C0 control or DEL, or a
// C1 control in UTF-8 (U+0085 is a newline to some terminals); 0 for none.
std::size_t ControlBytesAt(std::string_view text, std::size_t at) {
  // Where char is signed, bytes from 0x80 up are negative and would pass for controls below 0x20;
  // hence the cast.
  const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (byte(at) < 0x20 || byte(at) == 0x7f) return 1;
  // U+0080 to U+009F are C2 80 to C2 9F in UTF-8: C2 85 gives 2, while C2 A9, a printed sign,
  // gives 0. The length is tested before the second byte is read, so a C2 at the very end gives 0.
  return byte(at) == 0xC2 && at + 1 < text.size() && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F ? 2 : 0;
}

bool HasControlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (ControlBytesAt(text, at) != 0) return true;
  }
  return false;
}

}  // namespace

// Meant for messages: ordinary text gets plain quotes around it, with nothing inside escaped. Text
// with a control character is written by ShellWord instead, so a newline appears as an escape and
// cannot break the message in two.
std::string Quoted(std::string_view text) {
  return HasControlCharacter(text) ? ShellWord(text) : "'" + std::string(text) + "'";
}

// Writes a word so that a shell with $'...' quoting, such as bash, reads the same single word
// back. Plain words stay as they are; others are built from adjoining pieces, single quotes for
// text and $'...' for control characters. The letters a, space, b, newline, c become 'a
// b'$'\n''c'.
std::string ShellWord(std::string_view word) {
  const auto is_plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-.,/:@%+=").find(c) != std::string_view::npos;
  };
  if (!word.empty() && std::all_of(word.begin(), word.end(), is_plain)) return std::string(word);
  std::string quoted;
  bool in_quotes = false;
  for (std::size_t at = 0; at < word.size(); ++at) {
    const char c = word[at];
    if (const std::size_t control = ControlBytesAt(word, at); control != 0) {
      if (in_quotes) quoted += '\'';
      in_quotes = false;
      const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : nullptr;
      std::string octal;
      for (std::size_t i = 0; i < control; ++i) {
        char digits[5];
        // A backslash, three octal digits and the NUL fill the five bytes: 0x1B gives \033, and C2
        // 85 gives \302\205. Without the inner cast a negative char would turn into a huge number
        // with more digits than fit.
        std::snprintf(digits, sizeof digits, "\\%03o", static_cast<unsigned>(static_cast<unsigned char>(word[at + i])));
        octal += digits;
      }
      // The loop's own ++at passes the last byte of the control character, so only a byte before
      // it is skipped here: one for a C1 control, none for the others.
      at += control - 1;
      quoted += "$'" + (named != nullptr ? std::string(named) : octal) + "'";
      continue;
    }
    if (!in_quotes) quoted += '\'';
    in_quotes = true;
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again, and `in_quotes` stays true. The word it's becomes 'it'\''s'.
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  if (in_quotes) quoted += '\'';
  // Only an empty word gets here with nothing written; without the two quotes it would vanish from
  // the command line.
  return quoted.empty() ? "''" : quoted;
}

// Differs from Quoted only for ordinary text, which gets no quotes here; it suits paths and option
// names that stand by themselves in a message.
std::string MessageWord(std::string_view text) {
  return HasControlCharacter(text) ? ShellWord(text) : std::string(text);
}

// Collects unquoted words and quotes each one as the line is joined, so a name with spaces stays
// one argument. A set that came from --code is written as the choices the code held, not as the
// code.
std::string ClassCommandLine(const ClassOptions& options) {
  const ClassSetChoices& set = options.set;
  const WorksheetDescriptor& worksheet = DescriptorOf(set.worksheet);
  std::vector<std::string> words = {"quorvane-class",
                                    "--worksheet",
                                    std::string(worksheet.name),
                                    "--roots",
                                    std::string(worksheet.kinds[static_cast<std::size_t>(set.kind - 1)].name),
                                    "--level",
                                    std::to_string(set.level)};
  // Zero means no decimal places; written out, --places would be refused when the line is read
  // again.
  if (set.places != 0) words.insert(words.end(), {"--places", std::to_string(set.places)});
  words.insert(words.end(), {"--problems", std::to_string(set.problems), "--versions", std::to_string(set.versions)});
  if (options.seeded) words.insert(words.end(), {"--seed", TimeText(set.seed)});
  if (options.paper != PaperChoice::kSystem) {
    words.insert(words.end(), {"--paper", options.paper == PaperChoice::kA4 ? "a4" : "letter"});
  }
  words.insert(words.end(), {"--out", options.out});
  if (!options.pdf) words.push_back("--no-pdf");
  if (options.solutions) words.push_back("--solutions");
  if (!options.method.empty()) words.insert(words.end(), {"--method", options.method});
  if (options.large_print) words.push_back("--large-print");
  // The policy is named even when it is the default, so the line does not lean on what a bare
  // --self-check means.
  if (options.self_check) words.insert(words.end(), {"--self-check", std::string(CheckPolicyName(*options.self_check))});
  if (!options.check_url.empty()) words.insert(words.end(), {"--check-url", options.check_url});
  if (options.force) words.push_back("--force");
  // --wait is refused without --force, so it is written only beside it, and only when it differs
  // from the default.
  if (options.force && options.wait_seconds != kDefaultWaitSeconds) {
    words.insert(words.end(), {"--wait", std::to_string(options.wait_seconds)});
  }
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + ShellWord(word);
  return line;
}

// The limit for a set without large print. SetNameProblem works out its own from the options
// given, which is lower with --large-print.
std::size_t LongestSetName() { return kLongestFileName - kTemporaryRoom - kLongestEnd.size(); }

// nullopt means that no solutions are wanted, and an empty method means the default. The method
// must have passed the check of --method: an unknown name would also give nullopt and look like a
// set without solutions.
std::optional<SolutionMethod> SolutionsOf(const ClassOptions& options) {
  if (!options.solutions) return std::nullopt;
  return options.method.empty() ? SolutionMethod::kDefault : SolutionMethodNamed(options.method);
}

// ClassSetFiles makes, closes and renames its files in this order and finds a temporary by its
// place in it. The raw jobs have to stay first, because Add writes them to the first temporary.
std::vector<std::filesystem::path> SetFiles::all() const {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path* file : {&raw_jobs, &worksheets, &keys, &solutions, &large_print, &solutions_large_print}) {
    if (!file->empty()) files.push_back(*file);
  }
  return files;
}

// The ends are appended to the text and replace no extension, so --out period.3 gives
// period.3.prn. Members left empty are files the set does not have.
SetFiles FilesOf(const ClassOptions& options) {
  SetFiles files;
  files.raw_jobs = options.out + std::string(kRawJobsEnd);
  if (options.pdf) {
    files.worksheets = options.out + std::string(kWorksheetsEnd);
    files.keys = options.out + std::string(kKeysEnd);
  }
  if (options.solutions) files.solutions = options.out + std::string(kSolutionsEnd);
  if (options.large_print) files.large_print = options.out + std::string(kLargePrintEnd);
  if (options.large_print && options.solutions) files.solutions_large_print = options.out + std::string(kSolutionsLargePrintEnd);
  return files;
}

// Lists names without asking the disk, so some may not exist; ClassSetFiles::Commit accepts such
// names among the earlier files. Both sides of the comparison are `out` with an end appended, so a
// file of this set matches exactly and is kept off the list.
std::vector<std::filesystem::path> FilesNotWritten(const ClassOptions& options) {
  const std::vector<std::filesystem::path> written = FilesOf(options).all();
  std::vector<std::filesystem::path> others;
  for (std::string_view end : kSetFileEnds) {
    const std::filesystem::path file = options.out + std::string(end);
    if (std::find(written.begin(), written.end(), file) == written.end()) others.push_back(file);
  }
  return others;
}

}  // namespace quorvane
