#include "class/class_pdf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/printer.h"

namespace quorvane {
namespace {

template <typename Step>
void Checked(Step step) {
  try {
    step();
  } catch (const PrinterFailure& failure) {
    // Its reason alone: "writing p3-keys.pdf: No space left on device".
    throw SetFailure(failure.reason());
  }
}

}  // namespace

SetPdf::SetPdf(const std::filesystem::path& file, const std::string& name, const std::string& title,
               PaperSize paper)
    : name_(name) {
  fd_ = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) throw SetFailure("writing " + name_ + ": " + std::strerror(errno));
  try {
    writer_ = std::make_unique<PdfWriter>(fd_, name_, paper);
  } catch (...) {
    close(fd_);
    throw;
  }
  writer_->SetTitle(title);
  writer_->LeaveOutDate();
}

SetPdf::~SetPdf() {
  writer_.reset();
  if (fd_ >= 0) close(fd_);
}

void SetPdf::Add(const PrintedPage& page) {
  Checked([&] { writer_->AddPage(page); });
}

void SetPdf::AddBlankPage() {
  Checked([&] { writer_->AddBlankPage(); });
}

void SetPdf::Finish() {
  Checked([&] { writer_->Finish(); });
  const bool saved = fsync(fd_) == 0;
  const int error = errno;
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!saved || !closed) throw SetFailure("writing " + name_ + ": " + std::strerror(saved ? errno : error));
}

}  // namespace quorvane
