#include "class/class_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvane {
namespace {

bool PrintsNothing(const PrintedPage& page) {
  return std::all_of(page.begin(), page.end(), [](const std::u32string& line) {
    return line.find_first_not_of(U' ') == std::u32string::npos;
  });
}

std::string SystemReason() { return std::strerror(errno); }

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  return file.parent_path() / ("." + file.filename().string() + "." + std::to_string(getpid()) + ".tmp");
}

ClassSetFiles::ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper) : files_(files) {
  for (const std::filesystem::path& file : files_.all()) temporaries_.push_back(TemporaryFor(file));
  raw_jobs_ = std::fopen(temporaries_[0].c_str(), "wbx");
  if (raw_jobs_ == nullptr) Fail(files_.raw_jobs, SystemReason());
  if (!files_.worksheets.empty()) {
    worksheets_.emplace(temporaries_[1], title + ": worksheets", paper);
    keys_.emplace(temporaries_[2], title + ": answer keys", paper);
  }
}

ClassSetFiles::~ClassSetFiles() {
  if (raw_jobs_ != nullptr) std::fclose(raw_jobs_);
  if (committed_) return;
  std::error_code ignored;
  for (const std::filesystem::path& temporary : temporaries_) std::filesystem::remove(temporary, ignored);
}

void ClassSetFiles::Add(const ClassVersion& version) {
  if (std::fwrite(version.job.data(), 1, version.job.size(), raw_jobs_) != version.job.size()) {
    Fail(files_.raw_jobs, SystemReason());
  }
  if (!worksheets_) return;
  std::vector<PrintedPage> pages = ReadPrintedPages(version.job);
  // The worksheet ends on its only form feed at each page's end.
  const auto worksheet_pages = static_cast<std::size_t>(std::count(version.worksheet().begin(),
                                                                   version.worksheet().end(), '\f'));
  // Each version starts on a sheet of its own when printed on both sides.
  if (pad_before_next_) worksheets_->AddBlankPage();
  pad_before_next_ = worksheet_pages % 2 == 1;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page < worksheet_pages) {
      worksheets_->Add(std::move(pages[page]));
    } else if (!PrintsNothing(pages[page])) {
      keys_->Add(std::move(pages[page]));
    }
  }
}

void ClassSetFiles::Commit() {
  const bool closed = std::fflush(raw_jobs_) == 0 && fsync(fileno(raw_jobs_)) == 0;
  const std::string reason = closed ? "" : SystemReason();
  std::fclose(raw_jobs_);
  raw_jobs_ = nullptr;
  if (!closed) Fail(files_.raw_jobs, reason);
  if (worksheets_) {
    if (const std::optional<std::string> failure = worksheets_->Finish()) Fail(files_.worksheets, *failure);
    if (const std::optional<std::string> failure = keys_->Finish()) Fail(files_.keys, *failure);
  }
  const std::vector<std::filesystem::path> finals = files_.all();
  for (std::size_t i = 0; i < finals.size(); ++i) {
    std::error_code error;
    std::filesystem::rename(temporaries_[i], finals[i], error);
    if (error) {
      const std::string reason = error.message();
      // Those already renamed belong to this set too: remove them again.
      for (std::size_t done = 0; done < i; ++done) std::filesystem::remove(finals[done], error);
      Fail(finals[i], reason);
    }
  }
  committed_ = true;
}

void ClassSetFiles::Fail(const std::filesystem::path& file, const std::string& reason) {
  throw SetFailure("cannot write " + file.string() + ": " + reason);
}

}  // namespace quorvane
