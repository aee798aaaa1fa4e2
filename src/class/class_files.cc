#include "class/class_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvane {
namespace {

// The disk is asked to start writing the raw jobs every so often, so that saving them at
// the end waits only for the last of them.
constexpr off_t kWriteBackEvery = 1 << 20;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& reason) {
  throw SetFailure("writing " + file.string() + ": " + reason);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(getpid()) + ".tmp");
}

ClassSetFiles::ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper,
                             std::optional<SolutionMethod> solutions)
    : files_(files), pages_(*this, solutions) {
  for (const std::filesystem::path& file : files_.all()) temporaries_.push_back(TemporaryFor(file));
  raw_jobs_ = open(temporaries_[0].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (raw_jobs_ < 0) Fail(files_.raw_jobs, std::strerror(errno));
  if (files_.worksheets.empty()) return;
  try {
    worksheets_.emplace(temporaries_[1], files_.worksheets.string(), WorksheetsTitle(title), paper);
    keys_.emplace(temporaries_[2], files_.keys.string(), KeysTitle(title), paper);
    if (!files_.solutions.empty()) {
      solutions_.emplace(temporaries_[3], files_.solutions.string(), SolutionsTitle(title), paper);
    }
  } catch (...) {
    Abandon();
    throw;
  }
}

ClassSetFiles::~ClassSetFiles() {
  if (!committed_) Abandon();
}

void ClassSetFiles::Abandon() {
  if (raw_jobs_ >= 0) close(raw_jobs_);
  raw_jobs_ = -1;
  worksheets_.reset();
  keys_.reset();
  solutions_.reset();
  std::error_code ignored;
  for (const std::filesystem::path& temporary : temporaries_) std::filesystem::remove(temporary, ignored);
}

void ClassSetFiles::Add(const ClassVersion& version) {
  if (!WriteAll(raw_jobs_, version.job)) Fail(files_.raw_jobs, std::strerror(errno));
  written_ += static_cast<off_t>(version.job.size());
  if (written_ - written_back_ >= kWriteBackEvery) {
    sync_file_range(raw_jobs_, written_back_, written_ - written_back_, SYNC_FILE_RANGE_WRITE);
    written_back_ = written_;
  }
  if (worksheets_) pages_.Add(version);
}

void ClassSetFiles::Commit() {
  const bool synced = fsync(raw_jobs_) == 0;
  const int sync_error = errno;
  const bool closed = close(raw_jobs_) == 0;
  raw_jobs_ = -1;
  if (!synced || !closed) Fail(files_.raw_jobs, std::strerror(synced ? errno : sync_error));
  if (worksheets_) {
    worksheets_->Finish();
    keys_->Finish();
  }
  if (solutions_) solutions_->Finish();
  const std::vector<std::filesystem::path> finals = files_.all();
  for (std::size_t i = 0; i < finals.size(); ++i) {
    std::error_code error;
    std::filesystem::rename(temporaries_[i], finals[i], error);
    if (error) {
      const std::string failure = error.message();
      // Those already renamed belong to this set too: remove them again.
      for (std::size_t done = 0; done < i; ++done) std::filesystem::remove(finals[done], error);
      Fail(finals[i], failure);
    }
  }
  committed_ = true;
}

}  // namespace quorvane
