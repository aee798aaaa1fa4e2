/*
 * Looks worksheets up in the constant table and builds their banners, titles and usage texts from
 * its entries. A kind is passed as its submenu digit, from 1 to kinds.size(), and indexes the span
 * without a check.
 */
#include "output/worksheet_descriptor.h"

#include <cctype>
#include <stdexcept>

namespace quorvane {
namespace {

std::string Capitals(std::string_view text) {
  std::string capitals(text);
  // toupper is defined only for unsigned char values and EOF, so a negative char must be converted
  // first.
  for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return capitals;
}

std::string RootsCaption(const WorksheetDescriptor& worksheet, int kind) {
  return " - " + Capitals(worksheet.kinds[kind - 1].roots);
}

}  // namespace

// The reference points into kWorksheets and stays valid for the whole program. A value without an
// entry there throws.
const WorksheetDescriptor& DescriptorOf(WorksheetName worksheet) {
  for (const WorksheetDescriptor& descriptor : kWorksheets) {
    if (descriptor.worksheet == worksheet) return descriptor;
  }
  throw std::logic_error("no such worksheet");
}

std::string KindBanner(const WorksheetDescriptor& worksheet, int kind) {
  return "      " + std::to_string(kind) + ". " + std::string(worksheet.kinds[kind - 1].roots);
}

std::string SheetTitle(const WorksheetDescriptor& worksheet, int kind) {
  return std::string(worksheet.title) + RootsCaption(worksheet, kind);
}

std::string KeyTitle(const WorksheetDescriptor& worksheet, int kind) {
  return "ANSWER KEY" + RootsCaption(worksheet, kind);
}

std::string PerPageText(const WorksheetDescriptor& worksheet) {
  return std::to_string(worksheet.problems_per_page) + " per page";
}

std::string KindNamesText(const WorksheetDescriptor& worksheet) {
  std::string text;
  for (std::size_t i = 0; i < worksheet.kinds.size(); ++i) {
    // The last name takes " or ", those between take a comma, and a single name would take
    // neither.
    if (i > 0) text += i + 1 == worksheet.kinds.size() ? " or " : ", ";
    text += worksheet.kinds[i].name;
  }
  return text;
}

}  // namespace quorvane
