/*
 * Checks the texts built from the worksheet table, and the table's own consistency, against
 * literal strings and page counts.
 */
#include "output/worksheet_descriptor.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// The quadratic entries spell "roots" in lower case, so their banners must keep it while their
// titles come out in capitals. Digit 2 is integer roots for quadratics but fractional roots for
// systems, which shows that the digit counts within its own worksheet.
TEST(WorksheetDescriptor, GivesEachKindItsBannerAndTitles) {
  struct Case {
    const WorksheetDescriptor& worksheet;
    int kind;
    const char* banner;
    const char* sheet_title;
    const char* key_title;
  };
  const Case cases[] = {
      {kLinearWorksheet, 1, "      1. Whole Roots", "LINEAR EQUATIONS - WHOLE ROOTS", "ANSWER KEY - WHOLE ROOTS"},
      {kLinearWorksheet, 4, "      4. Decimal Roots", "LINEAR EQUATIONS - DECIMAL ROOTS", "ANSWER KEY - DECIMAL ROOTS"},
      {kQuadraticWorksheet, 2, "      2. Integer roots", "QUADRATIC EQUATIONS - INTEGER ROOTS",
       "ANSWER KEY - INTEGER ROOTS"},
      {kQuadraticWorksheet, 4, "      4. Complex roots", "QUADRATIC EQUATIONS - COMPLEX ROOTS",
       "ANSWER KEY - COMPLEX ROOTS"},
      {kSystemsWorksheet, 2, "      2. Fractional Roots", "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS",
       "ANSWER KEY - FRACTIONAL ROOTS"},
  };
  for (const Case& c : cases) {
    // Adds the banner to any failure message, telling which case failed.
    SCOPED_TRACE(c.banner);
    EXPECT_EQ(KindBanner(c.worksheet, c.kind), c.banner);
    EXPECT_EQ(SheetTitle(c.worksheet, c.kind), c.sheet_title);
    EXPECT_EQ(KeyTitle(c.worksheet, c.kind), c.key_title);
  }
}

TEST(WorksheetDescriptor, NamesTheKindsAndTheProblemsPerPage) {
  // Four names exercise both separators: commas up to the third name, then " or " before the last.
  EXPECT_EQ(KindNamesText(kLinearWorksheet), "whole, integer, fractional or decimal");
  EXPECT_EQ(KindNamesText(kSystemsWorksheet), "integer, fractional or decimal");
  EXPECT_EQ(PerPageText(kLinearWorksheet), "16 per page");
  EXPECT_EQ(PerPageText(kQuadraticWorksheet), "12 per page");
}

// The pages hold whole pairs of problems, and each key page two pages' problems.
TEST(WorksheetDescriptor, EveryWorksheetIsFoundByItsNameAndHoldsWholePairs) {
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    SCOPED_TRACE(worksheet.name);
    // Compares addresses, so the lookup must return the table's own entry. The loop must therefore
    // bind by reference, and kLinearWorksheet would not match, being a separate object from its
    // copy in the table.
    EXPECT_EQ(&DescriptorOf(worksheet.worksheet), &worksheet);
    EXPECT_EQ(worksheet.problems_per_page % 2, 0);
    // 16 problems a page need 32 answers on a key page, and 12 need 24; changing one figure in the
    // table means changing the other.
    EXPECT_EQ(worksheet.answers_per_page, 2 * worksheet.problems_per_page);
    EXPECT_FALSE(worksheet.kinds.empty());
  }
}

}  // namespace
}  // namespace quorvane
