#include "pdf/system_paper.h"

#include <paper.h>

#include <cstdlib>
#include <stdexcept>

namespace quorvane {

PaperSize PaperSizeNamed(const std::string& name) {
  paperinit();
  const struct paper* paper = paperinfo(name.c_str());
  const PaperSize size = paper ? PaperSize{paperpswidth(paper), paperpsheight(paper)} : PaperSize{0, 0};
  paperdone();
  if (paper == nullptr) throw std::runtime_error("unknown paper size \"" + name + "\"");
  return size;
}

PaperSize SystemPaperSize() {
  paperinit();
  char* named = systempapername();
  const std::string name = named != nullptr ? named : defaultpapername();
  std::free(named);
  paperdone();
  return PaperSizeNamed(name);
}

}  // namespace quorvane
