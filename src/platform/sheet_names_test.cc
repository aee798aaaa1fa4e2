/*
 * Checks sheet naming against a set that stands for the names already in use.
 */
#include "platform/sheet_names.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace quorvane {
namespace {

TEST(ClaimSheetName, GivesTheSheetsNameAndThenNumberedCopiesNeverOneTakenBefore) {
  // With the plain name and copy 3 taken, the three 537 sheets must get copies 2, 4 and 5.
  std::set<std::string> taken = {"sheet-537", "sheet-537-3"};
  const auto claim = [&](const std::string& name) { return taken.insert(name).second; };
  std::vector<std::string> given;
  for (const char* sheet : {" 537", " 537", " 537", "   7", "12 4"}) given.push_back(ClaimSheetName(sheet, claim));
  EXPECT_EQ(given, (std::vector<std::string>{"sheet-537-2", "sheet-537-4", "sheet-537-5", "sheet-7", "sheet-124"}));
  EXPECT_EQ(SheetNumberShown(" 537"), "537");
}

}  // namespace
}  // namespace quorvane
