#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "class/class_options.h"
#include "class/class_pdf.h"
#include "class/class_set.h"

namespace quorvane {

// Writing a set failed; the message says which file and why.
class SetFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes a class set's files as its versions come: each into a temporary file beside its
// own name, all renamed to their names once the last version is written. A set that fails
// or is dropped before Commit leaves none of its files behind.
class ClassSetFiles {
 public:
  // Without PDF files in `files`, only the raw jobs are written.
  ClassSetFiles(const SetFiles& files, const std::string& title, PaperSize paper);
  ~ClassSetFiles();
  ClassSetFiles(const ClassSetFiles&) = delete;
  ClassSetFiles& operator=(const ClassSetFiles&) = delete;

  void Add(const ClassVersion& version);
  void Commit();

  // The temporary files it writes, to be removed if the process is stopped.
  const std::vector<std::filesystem::path>& temporaries() const { return temporaries_; }

 private:
  void Fail(const std::filesystem::path& file, const std::string& reason);

  SetFiles files_;
  std::vector<std::filesystem::path> temporaries_;
  std::FILE* raw_jobs_ = nullptr;
  std::optional<SetPdf> worksheets_, keys_;
  bool pad_before_next_ = false;
  bool committed_ = false;
};

// The temporary a file of a set is written to before it gets its name.
std::filesystem::path TemporaryFor(const std::filesystem::path& file);

}  // namespace quorvane
