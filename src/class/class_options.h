#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "class/class_set.h"
#include "platform/time_of_day_text.h"

namespace quorvane {

// A command line quorvane-class refuses; the message names the option.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PaperChoice { kSystem, kA4, kLetter };

struct ClassOptions {
  ClassSetChoices set;
  bool seeded = false;  // else the set starts at the time of day
  std::string out;
  PaperChoice paper = PaperChoice::kSystem;
  bool pdf = true;
  bool force = false;
};

enum class ClassRequest { kRun, kHelp, kVersion };
struct ClassCommand {
  ClassRequest request = ClassRequest::kRun;
  ClassOptions options;
};

extern const char kClassUsage[];

// Reads the arguments after the program's name; throws UsageError.
ClassCommand ParseClassCommand(const std::vector<std::string>& arguments);

// The files a set writes, in the order the summary names them.
struct SetFiles {
  std::filesystem::path raw_jobs, worksheets, keys;
  std::vector<std::filesystem::path> all() const;
};
SetFiles FilesOf(const ClassOptions& options);
// Throws UsageError for an output folder that does not exist, or a file of the set that
// exists without --force.
void CheckOutput(const ClassOptions& options);

}  // namespace quorvane
