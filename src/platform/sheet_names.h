#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// The sheet number as the files and the exit summary show it: " 537" is "537".
std::string SheetNumberShown(std::string_view sheet_number);

// The first name for a job's files, without extension, that `claim` takes: "sheet-537",
// then "sheet-537-2", "sheet-537-3" and so on, so that no job takes another's name.
// `claim` returns whether the name was free and is now the job's.
std::string ClaimSheetName(std::string_view sheet_number, const std::function<bool(const std::string&)>& claim);

}  // namespace quorvane
