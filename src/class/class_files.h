#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "class/class_options.h"
#include "class/class_pages.h"
#include "class/class_pdf.h"
#include "class/class_set.h"

namespace quorvane {

// Writes a class set's files as its versions come: each into a temporary file beside its
// own name, all renamed to their names once the last version is written. A set that fails
// (SetFailure) or is dropped before Commit leaves none of its files behind.
class ClassSetFiles final : private ClassSetPages::Sink {
 public:
  // Without PDF files in `files`, only the raw jobs are written; the solutions, when
  // `files` has them, are worked by `solutions`.
  ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper,
                std::optional<SolutionMethod> solutions);
  ~ClassSetFiles();
  ClassSetFiles(const ClassSetFiles&) = delete;
  ClassSetFiles& operator=(const ClassSetFiles&) = delete;

  void Add(const ClassVersion& version);
  void Commit();

 private:
  // Closes and removes every temporary file.
  void Abandon();
  void WorksheetPage(const PrintedPage& page) override { worksheets_->Add(page); }
  void BlankWorksheetPage() override { worksheets_->AddBlankPage(); }
  void KeyPage(const PrintedPage& page) override { keys_->Add(page); }
  void SolutionsPage(const PrintedPage& page) override { solutions_->Add(page); }

  SetFiles files_;
  std::vector<std::filesystem::path> temporaries_;
  int raw_jobs_ = -1;
  off_t written_ = 0, written_back_ = 0;
  std::optional<SetPdf> worksheets_, keys_, solutions_;
  ClassSetPages pages_;
  bool committed_ = false;
};

// The temporary a file of a set is written to before it gets its name.
std::filesystem::path TemporaryFor(const std::filesystem::path& file);

}  // namespace quorvane
