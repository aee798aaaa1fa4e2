#include "class/class_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace quorvane {
namespace {

// The disk is asked to start writing the raw jobs every so often, so that saving them at
// the end waits only for the last of them.
constexpr off_t kWriteBackEvery = 1 << 20;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw SetFailure("writing " + MessageWord(file.string()) + ": " + reason);
}

[[noreturn]] void ThrowSystemError(int error) { throw std::system_error(error, std::generic_category()); }

// Puts a set's new files in place of the earlier set's, all or nothing: an earlier file is
// moved aside under a hidden name, never removed, until the whole set is in place; a set
// dropped before Done puts every earlier file back under its name, over the new one.
class Replacement {
 public:
  Replacement() = default;
  ~Replacement() { Undo(); }
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // Gives `made` the name `file`; throws std::system_error, EISDIR for a folder there.
  void Put(TemporaryFile& made, const std::filesystem::path& file) {
    if (IsFolder(file)) ThrowSystemError(EISDIR);
    steps_.push_back({file, SetAside(file), false});
    made.Rename();
    steps_.back().placed = true;
  }

  // An earlier file that the set does not write; a folder of the name is not the set's.
  void Remove(const std::filesystem::path& file) {
    if (!IsFolder(file)) steps_.push_back({file, SetAside(file), false});
  }

  // The earlier files, aside, go; one that cannot be removed is left for the next set of
  // the name to remove.
  void Done() {
    for (const Step& step : steps_) {
      if (!step.aside.empty()) unlink(step.aside.c_str());
    }
    steps_.clear();
  }

 private:
  struct Step {
    std::filesystem::path file;
    std::string aside;  // where the earlier file is, or "" when there was none
    bool placed;        // the new file has the name
  };

  static bool IsFolder(const std::filesystem::path& file) {
    struct stat status {};
    return lstat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  }

  // The earlier file's hidden name, of the temporaries' pattern, or "" when there is none.
  static std::string SetAside(const std::filesystem::path& file) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) {
      if (errno == ENOENT) return "";
      ThrowSystemError(errno);
    }
    std::string aside = TemporaryPattern(file);
    const int fd = mkostemp(aside.data(), O_CLOEXEC);
    if (fd < 0) ThrowSystemError(errno);
    close(fd);
    if (rename(file.c_str(), aside.c_str()) != 0) {
      const int error = errno;
      unlink(aside.c_str());
      ThrowSystemError(error);
    }
    return aside;
  }

  void Undo() {
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      if (!step->aside.empty()) {
        rename(step->aside.c_str(), step->file.c_str());
      } else if (step->placed) {
        unlink(step->file.c_str());
      }
    }
    steps_.clear();
  }

  std::vector<Step> steps_;
};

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
  setting_.emplace();
  solving_.emplace();
  method_ = solutions.value_or(SolutionMethod::kDefault);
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
  if (mark_) {
    const PageMark mark = mark_(version);
    worksheets_->MarkNextPage(mark);
    if (large_print_) large_print_->MarkNextPage(mark);
  }
  pages_.AddWorksheetAndKey(version);
  if (!solving_) return;
  solving_->Give(
      [this, job = version.job] {
        std::string worked = WorkedSolutionsJob(job, method_);
        const std::size_t bytes = worked.size();
        setting_->Give([this, worked = std::move(worked)] { pages_.AddSolutions(worked); }, bytes);
      },
      version.job.size());
}

void ClassSetFiles::Commit(const std::vector<std::filesystem::path>& earlier) {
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
  // No stop between the first name and the last.
  const SignalsHeld held;
  Replacement replacement;
  for (std::size_t i = 0; i < finals.size(); ++i) {
    try {
      replacement.Put(*temporaries_[i], finals[i]);
    } catch (const std::system_error& error) {
      Fail(finals[i], error.code().message());
    }
  }
  for (const std::filesystem::path& file : earlier) {
    try {
      replacement.Remove(file);
    } catch (const std::system_error& error) {
      throw SetFailure("removing " + MessageWord(file.string()) + " of the earlier set: " + error.code().message());
    }
  }
  replacement.Done();
}

}  // namespace quorvane
