#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/printed_pages.h"

namespace quorvane {

struct PaperSize {
  double width_points;
  double height_points;
};
inline constexpr PaperSize kA4{595.276, 841.890};
inline constexpr PaperSize kLetter{612.0, 792.0};

// The system's paper, as Debian's libpaper finds it: the PAPERSIZE setting, else the
// first word of /etc/papersize; A4 or Letter, Letter when neither says.
PaperSize SystemPaperSize(std::optional<std::string> papersize_setting,
                          const std::filesystem::path& papersize_file = "/etc/papersize");

// "LINEAR EQUATIONS - WHOLE ROOTS, sheet 537", from the job's first title and sheet lines.
std::string JobTitle(const std::vector<PrintedPage>& pages);

// Sets the pages as the line printer would, in a 10-pitch monospace face at 6 lines an
// inch from half an inch down, centred across the paper; a page longer than the paper is
// scaled down whole. Writes a temporary file beside `output` and renames it, so no partial
// PDF ever has the final name. Returns the failure's reason, or nothing.
std::optional<std::string> WritePdf(const std::vector<PrintedPage>& pages, const std::string& title, PaperSize paper,
                                    const std::filesystem::path& output);

}  // namespace quorvane
