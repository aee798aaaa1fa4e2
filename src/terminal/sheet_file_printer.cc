#include "terminal/sheet_file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/sheet_names.h"
#include "terminal/outside_text.h"

namespace quorvane {

SheetFilePrinter::SheetFilePrinter(std::filesystem::path working_directory, PdfTool pdf_tool, std::optional<Cups> cups,
                                   bool large_print)
    : working_directory_(std::move(working_directory)),
      pdf_tool_(std::move(pdf_tool)),
      cups_(std::move(cups)),
      large_print_(large_print) {}

std::string SheetFilePrinter::Shown(const std::string& path) const {
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(working_directory_);
  return QuotedSetting(relative.empty() || *relative.begin() == ".." ? path : relative.string());
}

void SheetFilePrinter::BeginJob(std::string_view sheet_number) {
  output_.Close();
  const std::filesystem::path folder = working_directory_ / "printouts";
  destination_ = (folder / ("sheet-" + SheetNumberShown(sheet_number) + ".prn")).string();
  where_ = Shown(destination_);
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    throw PrinterFailure(kDeviceUnavailable, Reason("creating " + QuotedPath(folder.string()), errno));
  }
  int fd = -1;
  ClaimSheetName(sheet_number, [&](const std::string& name) {
    const std::filesystem::path path = folder / (name + ".prn");
    destination_ = path.string();
    where_ = Shown(destination_);
    // Every name must be new: the job's PDF and its solutions' will be set beside it.
    for (const char* beside : {".pdf", "-solutions.pdf", "-large-print.pdf"}) {
      if (!large_print_ && std::string_view(beside) == "-large-print.pdf") continue;
      struct stat existing {};
      if (lstat((folder / (name + beside)).c_str(), &existing) == 0) return false;
    }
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

void SheetFilePrinter::EndJob() {
  if (!output_.is_open()) return;
  output_.SaveAndClose();
  AfterSaved();
}

// quorvane-pdf sets the job as a PDF beside it and, for CUPS, sends that.
void SheetFilePrinter::AfterSaved() {
  const std::string pdf = std::filesystem::path(destination_).replace_extension(".pdf").string();
  std::vector<std::string> arguments;
  if (cups_) {
    arguments.push_back("--print");
    if (cups_->queue) {
      arguments.push_back("--queue");
      arguments.push_back(*cups_->queue);
    }
  }
  arguments.push_back(destination_);
  arguments.push_back(pdf);
  const auto name_pdf_if_made = [&] {
    struct stat made {};
    if (lstat(pdf.c_str(), &made) == 0) where_ += " " + Shown(pdf);
  };
  std::string done;
  try {
    done = pdf_tool_.Run(arguments, "setting " + Shown(destination_) + " as a PDF");
    name_pdf_if_made();
  } catch (const PrinterFailure&) {
    name_pdf_if_made();
    throw;
  }
  if (large_print_) SetLargePrint();
  const std::string solutions_said = SetSolutions();
  if (!done.empty()) where_ += ", " + done;
  where_ += solutions_said;
}

void SheetFilePrinter::SetLargePrint() {
  const std::filesystem::path job(destination_);
  const std::string large_print = (job.parent_path() / (job.stem().string() + "-large-print.pdf")).string();
  const auto name_if_made = [&] {
    struct stat made {};
    if (lstat(large_print.c_str(), &made) == 0) where_ += " " + Shown(large_print);
  };
  try {
    pdf_tool_.Run({"--large-print", destination_, large_print}, "setting " + Shown(destination_) + " in large print");
  } catch (const PrinterFailure&) {
    name_if_made();
    throw;
  }
  name_if_made();
}

// Worked solutions are an extra: a job that cannot be worked is said so on the summary,
// and only a failure to write them stops the run.
std::string SheetFilePrinter::SetSolutions() {
  const std::filesystem::path job(destination_);
  const std::string solutions = (job.parent_path() / (job.stem().string() + "-solutions.pdf")).string();
  const auto name_if_made = [&] {
    struct stat made {};
    if (lstat(solutions.c_str(), &made) == 0) where_ += " " + Shown(solutions);
  };
  try {
    pdf_tool_.Run({"--solutions", destination_, solutions}, "setting the worked solutions of " + Shown(destination_));
    name_if_made();
  } catch (const JobRefused& refused) {
    return " (no worked solutions: " + refused.why() + ")";
  } catch (const PrinterFailure&) {
    name_if_made();
    throw;
  }
  return "";
}

}  // namespace quorvane
