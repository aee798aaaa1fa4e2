#include "class/class_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace quorvane {
namespace {

// The disk is asked to start writing the raw jobs every so often, so that saving them at
// the end waits only for the last of them.
constexpr off_t kWriteBackEvery = 1 << 20;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw SetFailure("writing " + file.string() + ": " + reason);
}

}  // namespace

ClassSetFiles::ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper,
                             std::optional<SolutionMethod> solutions)
    : files_(files), pages_(*this) {
  for (const std::filesystem::path& file : files_.all()) {
    try {
      temporaries_.push_back(std::make_unique<TemporaryFile>(file));
    } catch (const std::system_error& error) {
      Fail(file, error.code().message());
    }
  }
  if (files_.worksheets.empty()) return;
  worksheets_file_.emplace(TemporaryOf(files_.worksheets).fd());
  keys_file_.emplace(TemporaryOf(files_.keys).fd());
  worksheets_.emplace(*worksheets_file_, files_.worksheets.string(), WorksheetsTitle(title), paper);
  keys_.emplace(*keys_file_, files_.keys.string(), KeysTitle(title), paper);
  if (!files_.large_print.empty()) {
    large_print_file_.emplace(TemporaryOf(files_.large_print).fd());
    large_print_.emplace(*large_print_file_, files_.large_print.string(), WorksheetsTitle(title) + " in large print",
                         paper, true);
  }
  if (files_.solutions.empty()) return;
  solutions_file_.emplace(TemporaryOf(files_.solutions).fd());
  solutions_.emplace(*solutions_file_, files_.solutions.string(), SolutionsTitle(title), paper);
  if (!files_.solutions_large_print.empty()) {
    solutions_large_print_file_.emplace(TemporaryOf(files_.solutions_large_print).fd());
    solutions_large_print_.emplace(*solutions_large_print_file_, files_.solutions_large_print.string(),
                                   SolutionsTitle(title) + " in large print", paper, true);
  }
  // Only the setting touches solutions_ until Commit has waited for it.
  setting_.emplace([this](std::string_view worked) { pages_.AddSolutions(worked); });
  solving_.emplace([this, method = solutions.value_or(SolutionMethod::kDefault)](std::string_view job) {
    setting_->Give(WorkedSolutionsJob(job, method));
  });
}

TemporaryFile& ClassSetFiles::TemporaryOf(const std::filesystem::path& file) {
  const std::vector<std::filesystem::path> all = files_.all();
  return *temporaries_[static_cast<std::size_t>(std::find(all.begin(), all.end(), file) - all.begin())];
}

void ClassSetFiles::WorksheetPage(const PrintedPage& page) {
  worksheets_->Add(page);
  if (large_print_) large_print_->Add(page);
}

void ClassSetFiles::SolutionsPage(const PrintedPage& page) {
  solutions_->Add(page);
  if (solutions_large_print_) solutions_large_print_->Add(page);
}

void ClassSetFiles::Add(const ClassVersion& version) {
  const int raw_jobs = temporaries_[0]->fd();
  if (const int error = FileSink(raw_jobs).Write(version.job); error != 0) Fail(files_.raw_jobs, std::strerror(error));
  written_ += static_cast<off_t>(version.job.size());
  if (written_ - written_back_ >= kWriteBackEvery) {
    sync_file_range(raw_jobs, written_back_, written_ - written_back_, SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }
  if (!worksheets_) return;
  pages_.AddWorksheetAndKey(version);
  if (solving_) solving_->Give(version.job);
}

void ClassSetFiles::Commit() {
  if (worksheets_) {
    worksheets_->Finish();
    keys_->Finish();
  }
  if (large_print_) large_print_->Finish();
  if (solutions_) {
    solving_->Finish();
    setting_->Finish();
    solutions_->Finish();
  }
  if (solutions_large_print_) solutions_large_print_->Finish();
  const std::vector<std::filesystem::path> finals = files_.all();
  for (std::size_t i = 0; i < finals.size(); ++i) {
    try {
      temporaries_[i]->Close(true);
    } catch (const std::system_error& error) {
      Fail(finals[i], error.code().message());
    }
  }
  for (std::size_t i = 0; i < finals.size(); ++i) {
    try {
      temporaries_[i]->Rename();
    } catch (const std::system_error& error) {
      // Those already renamed belong to this set too: remove them again.
      std::error_code ignored;
      for (std::size_t done = 0; done < i; ++done) std::filesystem::remove(finals[done], ignored);
      Fail(finals[i], error.code().message());
    }
  }
}

}  // namespace quorvane
