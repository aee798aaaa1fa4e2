#include "class/class_options.h"

#include <array>
#include <charconv>
#include <map>

namespace quorvane {
namespace {

const std::array<std::string_view, 9> kValueOptions = {"--worksheet", "--roots",  "--level", "--places", "--problems",
                                                       "--versions",  "--seed",   "--paper", "--out"};
const std::array<std::string_view, 4> kFlagOptions = {"--no-pdf", "--force", "--help", "--version"};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

// Each option given, by name, with its value ("" for a flag).
std::map<std::string, std::string> ReadOptions(const std::vector<std::string>& arguments) {
  std::map<std::string, std::string> given;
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
    } else if (Contains(kValueOptions, name)) {
      if (!inline_value) {
        if (i + 1 == arguments.size()) throw UsageError(name + ": needs a value (see --help)");
        value = arguments[++i];
      }
    } else {
      throw UsageError(name + ": no such option (see --help)");
    }
    if (!given.emplace(name, value).second) throw UsageError(name + ": given twice");
  }
  return given;
}

const std::string* Find(const std::map<std::string, std::string>& given, const std::string& name) {
  const auto found = given.find(name);
  return found == given.end() ? nullptr : &found->second;
}

const std::string& Required(const std::map<std::string, std::string>& given, const std::string& name,
                            const std::string& wanted) {
  const std::string* value = Find(given, name);
  if (value == nullptr) throw UsageError(name + ": missing (" + wanted + ")");
  return *value;
}

const WorksheetDescriptor& ReadWorksheet(const std::map<std::string, std::string>& given) {
  const std::string& name = Required(given, "--worksheet", "linear, quadratic or systems");
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    if (name == worksheet.name) return worksheet;
  }
  throw UsageError("--worksheet: " + Quoted(name) + " is not a worksheet (linear, quadratic or systems)");
}

std::int16_t ReadKind(const std::map<std::string, std::string>& given, const WorksheetDescriptor& worksheet) {
  const std::string& name = Required(given, "--roots", KindNamesText(worksheet));
  for (std::size_t i = 0; i < worksheet.kinds.size(); ++i) {
    if (name == worksheet.kinds[i].name) return static_cast<std::int16_t>(i + 1);
  }
  throw UsageError("--roots: " + Quoted(name) + " is not a root kind of the " + std::string(worksheet.name) +
                   " worksheet (" + KindNamesText(worksheet) + ")");
}

// A whole number from `lowest` to `highest` that `accepts` takes, else what is wanted.
int ReadNumber(const std::string& name, const std::string& text, int lowest, int highest, const std::string& wanted,
               bool (*accepts)(int) = nullptr) {
  const std::optional<int> value = WholeNumber(text);
  if (!value || *value < lowest || *value > highest || (accepts != nullptr && !accepts(*value))) {
    throw UsageError(name + ": " + Quoted(text) + " is not " + wanted);
  }
  return *value;
}

bool IsEven(int value) { return value % 2 == 0; }

}  // namespace

const char kClassUsage[] =
    "usage: quorvane-class --worksheet WORKSHEET --roots KIND --level N --problems N --out NAME [OPTION...]\n"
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
    "  --no-pdf             write only NAME.prn\n"
    "  --force              overwrite the files of an earlier set\n"
    "  --help, --version\n"
    "\n"
    "NAME.prn holds the versions' print jobs one after the other, exactly as quorvane prints\n"
    "them; NAME-worksheets.pdf every version's worksheet, each version starting on a new sheet\n"
    "for double-sided printing; NAME-keys.pdf every version's answer key in the same order.\n"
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
    "Exit status: 0 done; 1 the set could not be made or written (no file of it is left);\n"
    "2 a usage error (nothing is written).\n";

ClassCommand ParseClassCommand(const std::vector<std::string>& arguments) {
  const std::map<std::string, std::string> given = ReadOptions(arguments);
  ClassCommand command;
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
  const WorksheetDescriptor& worksheet = ReadWorksheet(given);
  set.worksheet = worksheet.worksheet;
  set.kind = ReadKind(given, worksheet);
  const std::string levels = "1 to " + std::to_string(worksheet.levels);
  set.level = static_cast<std::int16_t>(ReadNumber("--level", Required(given, "--level", levels), 1,
                                                   worksheet.levels,
                                                   "a level of the " + std::string(worksheet.name) + " worksheet (" +
                                                       levels + ")"));
  const bool decimal_systems = set.worksheet == WorksheetName::kSystems && set.kind == kDecimalSystems;
  if (const std::string* places = Find(given, "--places")) {
    if (!decimal_systems) throw UsageError("--places: only decimal systems have decimal places");
    set.places = static_cast<std::int16_t>(ReadNumber("--places", *places, 1, 2, "1 or 2"));
  } else if (decimal_systems) {
    throw UsageError("--places: missing (1 or 2, for decimal systems)");
  }
  set.problems = ReadNumber("--problems", Required(given, "--problems", "an even number from 2 to 100"),
                            kFewestProblems, kMostProblems, "an even number from 2 to 100", IsEven);
  if (const std::string* versions = Find(given, "--versions")) {
    set.versions = ReadNumber("--versions", *versions, 1, kMostVersions, "a number of versions from 1 to 999");
  }
  if (const std::string* seed = Find(given, "--seed")) {
    const std::optional<TimeOfDay> time = ParseTimeOfDay(*seed);
    if (!time) throw UsageError("--seed: " + Quoted(*seed) + " is not a time of day HH:MM:SS.hh");
    set.seed = *time;
    options.seeded = true;
  }
  if (const std::string* paper = Find(given, "--paper")) {
    if (*paper == "a4") {
      options.paper = PaperChoice::kA4;
    } else if (*paper == "letter") {
      options.paper = PaperChoice::kLetter;
    } else {
      throw UsageError("--paper: " + Quoted(*paper) + " is not a4 or letter");
    }
  }
  options.out = Required(given, "--out", "the name of the set's files, for example --out period3");
  if (options.out.empty() || std::filesystem::path(options.out).filename().empty() ||
      std::filesystem::is_directory(options.out)) {
    throw UsageError("--out: " + Quoted(options.out) + " names a folder, not the set's files");
  }
  options.pdf = given.count("--no-pdf") == 0;
  options.force = given.count("--force") != 0;
  return command;
}

std::vector<std::filesystem::path> SetFiles::all() const {
  if (worksheets.empty()) return {raw_jobs};
  return {raw_jobs, worksheets, keys};
}

SetFiles FilesOf(const ClassOptions& options) {
  SetFiles files;
  files.raw_jobs = options.out + ".prn";
  if (options.pdf) {
    files.worksheets = options.out + "-worksheets.pdf";
    files.keys = options.out + "-keys.pdf";
  }
  return files;
}

void CheckOutput(const ClassOptions& options) {
  const std::filesystem::path folder = std::filesystem::path(options.out).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    throw UsageError("--out: there is no folder " + folder.string());
  }
  if (options.force) return;
  for (const std::filesystem::path& file : FilesOf(options).all()) {
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
      throw UsageError("--out: " + file.string() + " exists (--force overwrites it)");
    }
  }
}

}  // namespace quorvane
