#pragma once

#include <optional>
#include <string>

#include "class/class_set.h"
#include "pages/printed_pages.h"
#include "solutions/solutions.h"

namespace quorvane {

// Where the pages of a class set go, version after version: each version's worksheet pages
// into the worksheets, from a new sheet when the set is printed on both sides (a blank page
// before it when the version before ended on the front of a sheet), and its key pages into
// the keys, and with solutions asked for, its worked solutions' pages into the solutions,
// from a new sheet as the worksheets are. Pages that print nothing are left out of all of
// them.
class ClassSetPages {
 public:
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual void WorksheetPage(const PrintedPage& page) = 0;
    // The back of a version's last sheet, left blank.
    virtual void BlankWorksheetPage() = 0;
    virtual void KeyPage(const PrintedPage& page) = 0;
    virtual void SolutionsPage(const PrintedPage& page) = 0;
    // The back of a version's last sheet of solutions, left blank.
    virtual void BlankSolutionsPage() = 0;
  };

  // `solutions`: how each version's solutions are worked, or none wanted.
  explicit ClassSetPages(Sink& sink, std::optional<SolutionMethod> solutions = std::nullopt)
      : sink_(sink), solutions_(solutions) {}

  // Throws SolutionsError when a version's solutions cannot be worked.
  void Add(const ClassVersion& version);
  // The two halves of Add, for a caller that works the solutions elsewhere: the worksheet
  // and key pages in the order of the versions, and, in the same order, apart from them,
  // the pages of a version's worked solutions (WorkedSolutionsJob of its job).
  void AddWorksheetAndKey(const ClassVersion& version);
  void AddSolutions(std::string_view worked_solutions);

 private:
  Sink& sink_;
  std::optional<SolutionMethod> solutions_;
  bool blank_before_next_ = false;
  bool blank_before_next_solutions_ = false;
};

// The titles of a set's PDFs, from its worksheet's title.
std::string WorksheetsTitle(const std::string& sheet_title);
std::string KeysTitle(const std::string& sheet_title);
std::string SolutionsTitle(const std::string& sheet_title);

}  // namespace quorvane
