/*
 * Asks libpaper for the name of the system's paper and for a named paper's size. Each helper that
 * opens the library with paperinit closes it with paperdone and takes what it needs in between.
 * SystemPaperSize goes through SystemPaperRefusal, which tests the name with Known, before it
 * looks up the size.
 */
#include "pdf/system_paper.h"

#include <paper.h>

#include <cstdlib>
#include <stdexcept>

namespace quorvane {
namespace {

// Where libpaper reads the paper's name when neither PAPERSIZE nor PAPERCONF is set.
constexpr char kPaperFile[] = "/etc/papersize";

struct PaperName {
  std::string name;
  std::string source;  // "PAPERSIZE", or the file it was read from
};

// The source is worked out from the environment after the name is read. An empty PAPERSIZE is
// removed for the whole process, so the later getenv finds it unset too.
PaperName SystemPaperName() {
  // libpaper takes an empty PAPERSIZE for a paper named "", where PAPERSIZE= means none.
  if (const char* set = std::getenv("PAPERSIZE"); set != nullptr && *set == '\0') unsetenv("PAPERSIZE");
  paperinit();
  char* named = systempapername();
  PaperName paper{named != nullptr ? named : defaultpapername(), "libpaper's default"};
  std::free(named);
  paperdone();
  if (named == nullptr) return paper;
  if (std::getenv("PAPERSIZE") != nullptr) {
    paper.source = "PAPERSIZE";
  } else {
    const char* file = std::getenv("PAPERCONF");
    paper.source = file != nullptr ? file : kPaperFile;
  }
  return paper;
}

bool Known(const std::string& name) {
  paperinit();
  const bool known = paperinfo(name.c_str()) != nullptr;
  paperdone();
  return known;
}

}  // namespace

PaperSize PaperSizeNamed(const std::string& name) {
  paperinit();
  const struct paper* paper = paperinfo(name.c_str());
  // In PostScript points, 1/72 inch: a4 is about 595 by 842. Read before paperdone closes the
  // library.
  const PaperSize size = paper ? PaperSize{paperpswidth(paper), paperpsheight(paper)} : PaperSize{0, 0};
  paperdone();
  if (paper == nullptr) throw std::runtime_error("unknown paper size \"" + name + "\"");
  return size;
}

std::optional<std::string> SystemPaperRefusal() {
  const PaperName paper = SystemPaperName();
  if (Known(paper.name)) return std::nullopt;
  const std::string advice = "; set one such as a4 or letter (see papersize(5))";
  if (paper.source == "PAPERSIZE") return "PAPERSIZE=" + paper.name + " is not a paper size libpaper knows" + advice;
  return "the paper size \"" + paper.name + "\" in " + paper.source + " is not one libpaper knows" + advice;
}

PaperSize SystemPaperSize() {
  // Throws the refusal's line rather than PaperSizeNamed's, since it also says where the name came
  // from.
  if (const std::optional<std::string> refusal = SystemPaperRefusal()) throw std::runtime_error(*refusal);
  return PaperSizeNamed(SystemPaperName().name);
}

}  // namespace quorvane
