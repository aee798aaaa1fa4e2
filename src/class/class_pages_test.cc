/*
 * Runs ClassSetPages into a sink that records each call as a short name, so that a whole set can
 * be compared as a list of strings. Two tests feed hand-made text with chosen page counts, to
 * check the blank backs and the dropped pages. The others print real worksheets through
 * MakeClassSet, to check the order of the pages and the solutions against the same jobs read
 * directly.
 */
#include "class/class_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_layout.h"

namespace quorvane {
namespace {

// Each page as its PDF and first line: "W:A" a worksheet page, "W:" the blank one, "K:a" a
// key page; the solutions' pages apart, as "S:A" and "S:" too and as the pages that print.
class PageNames final : public ClassSetPages::Sink {
 public:
  void WorksheetPage(const PrintedPage& page) override { names.push_back("W:" + FirstLine(page)); }
  void BlankWorksheetPage() override { names.push_back("W:"); }
  void KeyPage(const PrintedPage& page) override { names.push_back("K:" + FirstLine(page)); }
  void SolutionsPage(const PrintedPage& page) override {
    // The whole page is kept beside its name, for the test that compares the solutions' contents.
    solutions.push_back(page);
    solution_names.push_back("S:" + FirstLine(page));
  }
  void BlankSolutionsPage() override { solution_names.push_back("S:"); }
  std::vector<std::string> names, solution_names;
  std::vector<PrintedPage> solutions;

 private:
  // A form feed keeps the column, so the fixtures' letters move right: only they count.
  static std::string FirstLine(const PrintedPage& page) {
    const std::u32string& line = page.at(0);
    const std::size_t letters = line.find_first_not_of(U' ');
    // A first line of spaces alone gives the same name as a blank page, so the fixtures put a
    // letter on the first line of each page that prints.
    if (letters == std::u32string::npos) return "";
    return std::string(line.begin() + static_cast<std::ptrdiff_t>(letters), line.end());
  }
};

// Joins the two texts as a print job has them: "A\f" and "a\f" make a job of 4 bytes with
// worksheet_bytes 2, where worksheet() and key() part them again. The reading and sheet number
// stay at their defaults, as ClassSetPages reads neither.
ClassVersion Version(const std::string& worksheet, const std::string& key) {
  ClassVersion version;
  version.job = worksheet + key;
  version.worksheet_bytes = worksheet.size();
  return version;
}

TEST(ClassSetPages, StartsEachVersionOnANewSheetAndLeavesOutPagesThatPrintNothing) {
  struct Case {
    const char* what;
    std::vector<ClassVersion> versions;
    std::vector<std::string> pages;
  };
  // In the first set A is one page, so "W:" comes before B; B, C and D are three, so another comes
  // before E. E is odd too, but no version follows to bring out its blank. In the last set "A\f
  // \f\f" counts as one page, not three.
  const std::vector<Case> cases = {
      {"odd worksheets: a blank back between versions, none after the last",
       {Version("A\f", "a\f"), Version("B\fC\fD\f", "b\f"), Version("E\f", "e\f")},
       {"W:A", "K:a", "W:", "W:B", "W:C", "W:D", "K:b", "W:", "W:E", "K:e"}},
      {"even worksheets: no blank page",
       {Version("A\fB\f", "a\f"), Version("C\fD\f", "c\fd\f")},
       {"W:A", "W:B", "K:a", "W:C", "W:D", "K:c", "K:d"}},
      {"empty pages are neither set nor counted, in either PDF",
       {Version("A\f  \f\f", "a\f\f"), Version("B\f", " \fb\f")},
       {"W:A", "K:a", "W:", "W:B", "K:b"}},
  };
  for (const Case& test : cases) {
    PageNames sink;
    // New for each case, since an odd count at the end of one would put a blank page at the start
    // of the next.
    ClassSetPages pages(sink);
    for (const ClassVersion& version : test.versions) pages.Add(version);
    EXPECT_EQ(sink.names, test.pages) << test.what;
  }
}

// Printed on both sides, each version's solutions start on a sheet of their own.
TEST(ClassSetPages, StartsEachVersionsSolutionsOnANewSheet) {
  struct Case {
    const char* what;
    std::vector<std::string> solutions;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {
      {"odd solutions: a blank back between versions, none after the last",
       {"A\f", "B\fC\fD\f", "E\f"},
       {"S:A", "S:", "S:B", "S:C", "S:D", "S:", "S:E"}},
      {"even solutions: no blank page", {"A\fB\f", "C\fD\f"}, {"S:A", "S:B", "S:C", "S:D"}},
      {"empty pages are neither set nor counted", {"A\f  \f\f", " \fB\f"}, {"S:A", "S:", "S:B"}},
  };
  for (const Case& test : cases) {
    PageNames sink;
    // AddSolutions takes text already worked, so the method given here plays no part in the
    // result.
    ClassSetPages pages(sink, SolutionMethod::kDefault);
    for (const std::string& solutions : test.solutions) pages.AddSolutions(solutions);
    EXPECT_EQ(sink.solution_names, test.pages) << test.what;
  }
}

TEST(ClassSetPages, ASetsWorksheetPagesComeBeforeItsKeyPagesVersionByVersion) {
  PageNames sink;
  ClassSetPages pages(sink);
  int versions = 0;
  MakeClassSet({WorksheetName::kQuadratic, 4, 2, 0, 20, 3, {9, 15, 0, 0}}, [&](const ClassVersion& version) {
    // The names pile up over the versions, so only those added from here on belong to this one.
    // From the second version on, the first of them may be the blank page, which "W:" matches as
    // well.
    const std::size_t before = sink.names.size();
    pages.Add(version);
    const std::vector<std::string> added(sink.names.begin() + static_cast<std::ptrdiff_t>(before), sink.names.end());
    // On failure this leaves the lambda alone, before front() and back() touch an empty vector;
    // the count of versions then falls short too.
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.front().substr(0, 2), "W:");
    EXPECT_EQ(added.back().substr(0, 2), "K:");
    ++versions;
  });
  EXPECT_EQ(versions, 3);
  EXPECT_TRUE(sink.solutions.empty()) << "no solutions unless asked for";
}

TEST(ClassSetPages, EachVersionsWorkedSolutionsFollowTheVersionBefore) {
  struct Case {
    ClassSetChoices choices;
    SolutionMethod method;
  };
  const Case cases[] = {
      {{WorksheetName::kLinear, 3, 2, 0, 40, 3, {9, 15, 0, 0}}, SolutionMethod::kDefault},
      {{WorksheetName::kQuadratic, 3, 2, 0, 40, 3, {9, 15, 0, 0}}, SolutionMethod::kFormula},
      {{WorksheetName::kSystems, 3, 3, 2, 30, 2, {9, 15, 0, 0}}, SolutionMethod::kElimination},
  };
  for (const Case& c : cases) {
    PageNames sink;
    ClassSetPages pages(sink, c.method);
    // Grows with each version and is compared after each, so a page lost or out of order shows at
    // the version that caused it. Blank pages go into solution_names alone, so none are expected
    // here.
    std::vector<PrintedPage> expected;
    MakeClassSet(c.choices, [&](const ClassVersion& version) {
      pages.Add(version);
      for (const PrintedPage& page : ReadPrintedPages(WorkedSolutionsJob(version.job, c.method))) {
        if (PrintsSomething(page)) expected.push_back(page);
      }
      EXPECT_EQ(sink.solutions, expected);
    });
    // Two empty lists would compare equal above.
    EXPECT_FALSE(expected.empty());
  }
  PageNames sink;
  ClassSetPages pages(sink, SolutionMethod::kDefault);
  // These letters are no worksheet whose solutions can be worked, and the error must come out
  // through Add.
  EXPECT_THROW(pages.Add(Version("A\f", "a\f")), SolutionsError);
}

}  // namespace
}  // namespace quorvane
