#pragma once

#include <string>

#include "pages/page_layout.h"

namespace quorvane {

// The system's paper, as Debian's libpaper names it (PAPERSIZE, else the file PAPERCONF
// names, else /etc/papersize). Throws std::runtime_error naming a size libpaper does not
// know.
PaperSize SystemPaperSize();
PaperSize PaperSizeNamed(const std::string& name);

}  // namespace quorvane
