#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/class_options.h"
#include "class/class_pages.h"
#include "class/class_pdf.h"
#include "class/class_set.h"
#include "pdf/file_sink.h"
#include "pdf/temporary_file.h"
#include "platform/background_work.h"

namespace quorvane {

// Writes a class set's files as its versions come: each as a TemporaryFile, all renamed
// to their names once the last version is written. A set that fails (SetFailure, or
// SolutionsError for solutions that cannot be worked) or is dropped before Commit leaves
// none of its files behind, and every file of an earlier set as it was. The solutions are
// worked on a thread of their own, and set on another.
class ClassSetFiles final : private ClassSetPages::Sink {
 public:
  // Without PDF files in `files`, only the raw jobs are written; the solutions, when
  // `files` has them, are worked by `solutions`.
  ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper,
                std::optional<SolutionMethod> solutions);
  ClassSetFiles(const ClassSetFiles&) = delete;
  ClassSetFiles& operator=(const ClassSetFiles&) = delete;

  // Each version's first worksheet page gets the mark `mark` gives for it.
  void MarkWorksheets(std::function<PageMark(const ClassVersion&)> mark) { mark_ = std::move(mark); }
  void Add(const ClassVersion& version);
  // Puts the set in place of an earlier one of its name, whose files in `earlier`, those
  // this set does not write, go with it.
  void Commit(const std::vector<std::filesystem::path>& earlier = {});

 private:
  void WorksheetPage(const PrintedPage& page) override;
  void BlankWorksheetPage() override { worksheets_->AddBlankPage(); }
  void KeyPage(const PrintedPage& page) override { keys_->Add(page); }
  void SolutionsPage(const PrintedPage& page) override;
  void BlankSolutionsPage() override { solutions_->AddBlankPage(); }
  // The temporary of `file`, by its place among the set's files.
  TemporaryFile& TemporaryOf(const std::filesystem::path& file);

  SetFiles files_;
  // The raw jobs', then the PDFs' when they are made, in the order of files_.all().
  std::vector<std::unique_ptr<TemporaryFile>> temporaries_;
  off_t written_ = 0, written_back_ = 0;
  std::optional<FileSink> worksheets_file_, keys_file_, solutions_file_, large_print_file_, solutions_large_print_file_;
  std::optional<SetPdf> worksheets_, keys_, solutions_, large_print_, solutions_large_print_;
  ClassSetPages pages_;
  std::function<PageMark(const ClassVersion&)> mark_;
  SolutionMethod method_ = SolutionMethod::kDefault;
  // Last, so that they stop before the solutions' PDF goes, the working first.
  std::optional<BackgroundWork> setting_, solving_;
};

}  // namespace quorvane
