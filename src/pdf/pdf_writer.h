#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {

// Where a PDF goes. A new name or a regular file is written under a temporary name beside
// it (made with mkstemp) and renamed into place only when the PDF is whole, so no partial
// PDF ever has the final name; a FIFO or a character device is written straight. A
// symbolic link, a folder, any other kind of file and the job file itself are refused.
// Failures throw PrinterFailure: "Device unavailable" when it cannot be opened, "Out of
// paper" when the disk is full, "Device fault" for other write errors.
class PdfOutput {
 public:
  // `job` is the status of the job being set, so the PDF never replaces it.
  PdfOutput(const std::filesystem::path& path, const struct stat& job);
  // An unfinished temporary file is removed.
  ~PdfOutput();
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes the written PDF and gives it its name.
  void Commit();

 private:
  std::string name_;
  std::string temporary_;  // empty when written straight
  int fd_ = -1;
};

// Sets a job's pages as a PDF as they come, one page at a time, into `fd` (not closed):
// each page placed by PageLayout, one line of text for each printed line, in the
// process's face (MonospaceFace) embedded with the glyphs used; pages that print
// nothing are left out. The PDF's title is the job's (JobTitle). `where` names the output
// in failures.
class PdfWriter {
 public:
  PdfWriter(int fd, std::string where, PaperSize paper);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void AddPage(const PrintedPage& page);
  // A page left blank on purpose, such as the back of a sheet printed on both sides.
  void AddBlankPage();
  // The PDF's title in place of the job's.
  void SetTitle(std::string title) { set_title_ = std::move(title); }
  // Leaves the creation date out, so that the same pages always give the same bytes.
  void LeaveOutDate() { dated_ = false; }
  // Pages set so far.
  int pages() const { return pages_; }
  // The job's title, from the pages set so far.
  std::string title() const { return title_.Text(); }
  // Writes the rest of the PDF. Every write is checked: throws PrinterFailure ("Out of
  // paper" when the disk is full, else "Device fault") with the system's reason.
  void Finish();

  // Where the PDF goes: the file, a buffer before it, the first write error.
  struct Sink {
    static constexpr std::size_t kSize = 64 * 1024;
    int fd = -1;
    std::string buffer;
    std::uint64_t flushed = 0;
    int error = 0;
  };

 private:
  struct Document;
  void Emit(std::string_view bytes);
  void BeginObject(int number);
  // A stream object of `data`, compressed, with `entries` added to its dictionary.
  void EmitStream(int number, std::string_view data, const std::string& entries);
  void EmitPage(std::string_view content);
  void EmitFont();
  void ThrowIfFailed();

  std::string where_;
  PageLayout layout_;
  JobTitle title_;
  std::string set_title_;
  bool dated_ = true;
  int pages_ = 0;
  Sink sink_;
  std::unique_ptr<Document> document_;
};

// The whole job `job_bytes` set as a PDF at `output`, on `paper`; throws PrinterFailure.
// Returns the number of pages set (0 when the job prints nothing; then no PDF is made).
int WritePdfFile(std::string_view job_bytes, PaperSize paper, const std::filesystem::path& output);

}  // namespace quorvane
