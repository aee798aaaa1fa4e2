/*
 * Takes each job into a new raw file and runs quorvane-pdf on that file for its PDF and extras.
 * BeginJob claims a name, Send adds to the open file, EndJob saves it and sets the PDF, and each
 * later MakeNextExtra makes one more file from the saved one. Along the way files_made_, queued_,
 * not_worked_ and not_written_ gather the pieces that Where() joins, and BeginJob starts them
 * afresh. A tool failure in EndJob is thrown unless the tool had already said what it did, whereas
 * one in an extra becomes text in the summary.
 */
#include "terminal/sheet_file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/sheet_names.h"
#include "terminal/outside_text.h"

namespace quorvane {

SheetFilePrinter::SheetFilePrinter(std::filesystem::path working_directory, PdfTool pdf_tool, std::optional<Cups> cups,
                                   bool large_print, std::string check_url)
    : working_directory_(std::move(working_directory)),
      pdf_tool_(std::move(pdf_tool)),
      cups_(std::move(cups)),
      large_print_(large_print),
      check_url_(std::move(check_url)) {}

std::string SheetFilePrinter::Shown(const std::string& path) const {
  // Works on the path's text alone: under /work, /work/printouts/sheet-12.prn is shown as
  // printouts/sheet-12.prn, while a path that would need ".." to reach stays whole.
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(working_directory_);
  return QuotedSetting(relative.empty() || *relative.begin() == ".." ? path : relative.string());
}

void SheetFilePrinter::BeginJob(std::string_view sheet_number) {
  output_.Close();
  extras_made_ = 0;
  queued_.clear();
  not_worked_.clear();
  not_written_.clear();
  const std::filesystem::path folder = working_directory_ / "printouts";
  // A name is set before any is claimed, so that destination() and Where() already speak of this
  // job if the folder cannot be made.
  destination_ = (folder / ("sheet-" + SheetNumberShown(sheet_number) + ".prn")).string();
  files_made_ = Shown(destination_);
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw PrinterFailure(kDeviceUnavailable, Reason("creating " + QuotedPath(folder.string()), errno));
  }
  int fd = -1;
  ClaimSheetName(sheet_number, [&](const std::string& name) {
    const std::filesystem::path path = folder / (name + ".prn");
    destination_ = path.string();
    files_made_ = Shown(destination_);
    // Every name must be new: the job's PDF and its solutions' will be set beside it.
    for (const char* beside : {".pdf", "-solutions.pdf", "-large-print.pdf"}) {
      if (!large_print_ && std::string_view(beside) == "-large-print.pdf") continue;
      struct stat existing {};
      // lstat also finds a symbolic link that points nowhere, so its name counts as taken.
      if (lstat((folder / (name + beside)).c_str(), &existing) == 0) return false;
    }
    // O_EXCL makes the check and the creation one step: of two programs after the same name only
    // one gets it, and the other sees EEXIST and turns the name down.
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return true;
    if (errno != EEXIST) throw PrinterFailure(kDeviceUnavailable, Reason("creating " + QuotedPath(destination_), errno));
    return false;
  });
  output_ = DeviceOutput(fd, QuotedSetting(destination_));
}

void SheetFilePrinter::Send(std::string_view bytes) {
  output_.Send(bytes, [this] { WaitUntilWritable(output_.fd(), -1, kDeviceWaitLimit); });
}

void SheetFilePrinter::NameIfMade(const std::string& path) {
  struct stat made {};
  if (lstat(path.c_str(), &made) == 0) files_made_ += " " + Shown(path);
}

// quorvane-pdf sets the job as a PDF beside it and, for CUPS, sends that.
void SheetFilePrinter::EndJob() {
  if (!output_.is_open()) return;
  output_.SaveAndClose();
  const std::string pdf = std::filesystem::path(destination_).replace_extension(".pdf").string();
  std::vector<std::string> arguments;
  if (cups_) {
    arguments.push_back("--print");
    if (cups_->queue) {
      arguments.push_back("--queue");
      arguments.push_back(*cups_->queue);
    }
  }
  // The code is the one NameCheckCode last gave; BeginJob does not clear it.
  if (!check_url_.empty() && !check_code_.empty()) {
    arguments.insert(arguments.end(), {"--check-code", check_code_, "--check-url", check_url_});
  }
  arguments.push_back(destination_);
  arguments.push_back(pdf);
  try {
    queued_ = pdf_tool_.Run(arguments, "setting " + Shown(destination_) + " as a PDF");
  } catch (const PdfToolFailure& failure) {
    // Comes before the rethrow, so that Where() names a PDF that was made even though the run
    // failed.
    NameIfMade(pdf);
    // Sent, but not kept: the queue has the job all the same.
    if (failure.said().empty()) throw;
    queued_ = failure.said();
    not_written_ += "; " + Shown(pdf) + " not written: " + failure.reason();
    return;
  } catch (const PrinterFailure&) {
    NameIfMade(pdf);
    throw;
  }
  NameIfMade(pdf);
}

std::vector<std::string> SheetFilePrinter::ExtraPaths() const {
  const std::filesystem::path job(destination_);
  const std::filesystem::path beside = job.parent_path() / job.stem();
  std::vector<std::string> paths;
  if (large_print_) paths.push_back(beside.string() + "-large-print.pdf");
  paths.push_back(beside.string() + "-solutions.pdf");
  return paths;
}

std::string SheetFilePrinter::NextExtraFile() const {
  const std::vector<std::string> paths = ExtraPaths();
  return extras_made_ < paths.size() ? Shown(paths[extras_made_]) : "";
}

void SheetFilePrinter::MakeNextExtra() {
  const std::vector<std::string> paths = ExtraPaths();
  if (extras_made_ >= paths.size()) return;
  // Counted before it is made, so an extra that fails is not tried again and the next call goes on
  // to the following one.
  const std::string& path = paths[extras_made_++];
  // extras_made_ has just been raised, so 1 means the first path, which is the large print only
  // when that was asked for.
  if (large_print_ && extras_made_ == 1) return MakeLargePrint(path);
  MakeSolutions(path);
}

// Large print is an extra: one that cannot be written is said so on the summary.
void SheetFilePrinter::MakeLargePrint(const std::string& large_print) {
  std::vector<std::string> arguments = {"--large-print"};
  if (!check_url_.empty() && !check_code_.empty()) {
    arguments.insert(arguments.end(), {"--check-code", check_code_, "--check-url", check_url_});
  }
  arguments.insert(arguments.end(), {destination_, large_print});
  try {
    pdf_tool_.Run(arguments, "setting " + Shown(destination_) + " in large print");
    NameIfMade(large_print);
  } catch (const PrinterFailure& failure) {
    not_written_ += "; " + Shown(large_print) + " not written: " + failure.reason();
  }
}

// Worked solutions are an extra: a job that cannot be worked, or solutions that cannot be
// written, are said so on the summary.
void SheetFilePrinter::MakeSolutions(const std::string& solutions) {
  try {
    pdf_tool_.Run({"--solutions", destination_, solutions}, "setting the worked solutions of " + Shown(destination_));
    NameIfMade(solutions);
  } catch (const JobRefused& refused) {
    // JobRefused has to be caught ahead of its base PrinterFailure. Its reason stays out of
    // not_written_, so it alone does not add "printed" in Where().
    not_worked_ = " (no worked solutions: " + refused.why() + ")";
  } catch (const PrinterFailure& failure) {
    not_written_ += "; " + Shown(solutions) + " not written: " + failure.reason();
  }
}

std::string SheetFilePrinter::Where() const {
  std::string where = files_made_;
  // For example "printouts/sheet-12.prn, printed, queue office job 3; printouts/sheet-12.pdf not
  // written: disk full", where the tool printed the job but could not keep its PDF.
  if (!queued_.empty()) where += (not_written_.empty() ? ", " : ", printed, ") + queued_;
  return where + not_worked_ + not_written_;
}

}  // namespace quorvane
