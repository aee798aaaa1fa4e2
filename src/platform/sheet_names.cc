/*
 * Builds file names from sheet numbers, adding a copy number until the caller's claim accepts one.
 */
#include "platform/sheet_names.h"

namespace quorvane {

std::string SheetNumberShown(std::string_view sheet_number) {
  std::string shown;
  for (const char c : sheet_number) {
    if (c != ' ') shown += c;
  }
  return shown;
}

std::string ClaimSheetName(std::string_view sheet_number, const std::function<bool(const std::string&)>& claim) {
  const std::string base = "sheet-" + SheetNumberShown(sheet_number);
  // Copy 1 has no suffix, and the loop ends only when claim returns true.
  for (int copy = 1;; ++copy) {
    const std::string name = copy == 1 ? base : base + "-" + std::to_string(copy);
    if (claim(name)) return name;
  }
}

}  // namespace quorvane
