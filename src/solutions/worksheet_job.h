#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/worksheet_descriptor.h"
#include "solutions/key_answers.h"

namespace quorvane {

// One problem of a printed job: its lines as the worksheet prints them (a system's two
// equations are two lines) and its answers as the key prints them, each without the
// blanks around it, in code page 437; with what decides how the key writes its answers.
struct PrintedProblem {
  int number = 0;
  std::vector<std::string> lines;
  std::vector<std::string> answers;
  int kind = 0;  // the worksheet's root kind
  KeyHalf key_half = KeyHalf::kLeft;
};

// What a worksheet job holds for its solutions, read from the pages a line printer makes
// of its bytes.
struct PrintedWorksheetJob {
  const WorksheetDescriptor* worksheet = nullptr;
  int kind = 0;              // the root kind's submenu digit
  std::string title;         // "LINEAR EQUATIONS - WHOLE ROOTS"
  std::string sheet_number;  // the 4 characters after "SHEET # "
  std::optional<std::int16_t> key_level;  // where the key's sheet line gives the level
  std::string closing_command;            // the symbol-set command that ends the job
  std::vector<PrintedProblem> problems;   // numbered 1, 2, ... in order

  // "sheet 537", for messages.
  std::string SheetName() const;
};

// Reads the worksheet jobs of a file, one after the other, as its bytes come a piece at a
// time, and hands on each job once its key's closing form feed and symbol-set command have
// come: no more than one job's problems and a page are ever held. Throws SolutionsError as
// soon as the bytes show the fault: a file whose first page names no worksheet, lines
// that end in LF alone or in CR CR LF, an empty answer, text after a whole job that is no
// job, and at Finish a job cut short.
class WorksheetJobReader {
 public:
  using JobSink = std::function<void(const PrintedWorksheetJob&)>;
  explicit WorksheetJobReader(JobSink sink);
  ~WorksheetJobReader();
  WorksheetJobReader(const WorksheetJobReader&) = delete;
  WorksheetJobReader& operator=(const WorksheetJobReader&) = delete;

  void Read(std::string_view bytes);
  void Finish();

 private:
  class Job;
  void StartJob();
  void EndJob(const char* closing_command);

  JobSink sink_;
  std::unique_ptr<Job> job_;
  std::string recent_;  // the job's last bytes, where a closing sequence may have begun
  std::string last_sheet_;  // of the last whole job
  int whole_jobs_ = 0;
};


}  // namespace quorvane
