#pragma once

#include <optional>
#include <string>

#include "pages/page_layout.h"

namespace quorvane {

// The system's paper, as Debian's libpaper names it (PAPERSIZE, else the file PAPERCONF
// names, else /etc/papersize); an empty PAPERSIZE counts as not set. Throws
// std::runtime_error, with SystemPaperRefusal's line, for a size libpaper does not know.
PaperSize SystemPaperSize();
// Why the system's paper cannot be used, in one line naming where its name came from;
// none when it can. The programs refuse to start with it.
std::optional<std::string> SystemPaperRefusal();
PaperSize PaperSizeNamed(const std::string& name);

}  // namespace quorvane
