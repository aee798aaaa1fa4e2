/*
 * Cuts print jobs into pages, drops those that print nothing and deals the rest to the sink. An
 * odd page count sets a flag that makes the next call send a blank page first. Worksheets and
 * solutions have a flag each, so the two halves of Add don't depend on each other.
 */
#include "class/class_pages.h"

#include "pages/page_layout.h"

namespace quorvane {

void ClassSetPages::Add(const ClassVersion& version) {
  AddWorksheetAndKey(version);
  // When this throws, the version's worksheet and key pages have already gone to the sink.
  if (solutions_) AddSolutions(WorkedSolutionsJob(version.job, *solutions_));
}

void ClassSetPages::AddWorksheetAndKey(const ClassVersion& version) {
  if (blank_before_next_) sink_.BlankWorksheetPage();
  int worksheet_pages = 0;
  bool in_key = false;
  PrintedPageReader reader([&](const PrintedPage& page) {
    if (!PrintsSomething(page)) return;
    if (in_key) {
      sink_.KeyPage(page);
    } else {
      sink_.WorksheetPage(page);
      ++worksheet_pages;
    }
  });
  // The worksheet ends on a form feed, so its last page is out before the key is read.
  reader.Read(version.worksheet());
  in_key = true;
  reader.Read(version.key());
  reader.Finish();
  // Key pages don't count: three worksheet pages and two key pages still set the flag.
  blank_before_next_ = worksheet_pages % 2 == 1;
}

void ClassSetPages::AddSolutions(std::string_view worked_solutions) {
  if (blank_before_next_solutions_) sink_.BlankSolutionsPage();
  int pages = 0;
  PrintedPageReader solutions([&](const PrintedPage& page) {
    if (!PrintsSomething(page)) return;
    sink_.SolutionsPage(page);
    ++pages;
  });
  solutions.Read(worked_solutions);
  solutions.Finish();
  blank_before_next_solutions_ = pages % 2 == 1;
}

std::string WorksheetsTitle(const std::string& sheet_title) { return sheet_title + ", worksheets"; }
std::string KeysTitle(const std::string& sheet_title) { return sheet_title + ", answer keys"; }
std::string SolutionsTitle(const std::string& sheet_title) { return sheet_title + ", worked solutions"; }

}  // namespace quorvane
