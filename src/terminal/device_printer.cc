/*
 * Chooses from the LPT1 setting which of three printers takes the jobs, passes the job's calls on
 * to it, and keeps one record per job for the summaries. EndJob goes on only for a job whose
 * BeginJob succeeded, and then has the extra files made one at a time. As a job moves on, the
 * current text is handed to WriteOnStop again, so a stop finds a recent summary.
 */
#include "terminal/device_printer.h"

#include <signal.h>

#include <cstring>

#include "platform/sheet_names.h"
#include "terminal/command_printer.h"
#include "terminal/path_printer.h"
#include "terminal/sheet_file_printer.h"
#include "terminal/stop_actions.h"

namespace quorvane {
namespace {

constexpr char kCupsSetting[] = "cups";

}  // namespace

DevicePrinter::DevicePrinter(std::optional<std::string> lpt1_setting, std::filesystem::path working_directory,
                             std::filesystem::path pdf_tool, std::chrono::milliseconds timeout, bool large_print,
                             std::string check_url) {
  const std::string setting = lpt1_setting.value_or("");
  const std::string cups_prefix = std::string(kCupsSetting) + ":";
  // rfind from position 0 tests for a prefix: "cups:office" is taken here, while "cupsfile" goes
  // on to the path case.
  if (setting.empty() || setting == kCupsSetting || setting.rfind(cups_prefix, 0) == 0) {
    std::optional<SheetFilePrinter::Cups> cups;
    if (!setting.empty()) {
      cups.emplace();
      // "cups:" alone is the default destination, as "cups" is.
      if (setting.size() > cups_prefix.size()) cups->queue = setting.substr(cups_prefix.size());
    }
    destination_ = std::make_unique<SheetFilePrinter>(std::move(working_directory), PdfTool(std::move(pdf_tool)),
                                                      std::move(cups), large_print, std::move(check_url));
  } else if (setting[0] == '|') {
    destination_ = std::make_unique<CommandPrinter>(setting.substr(1), timeout);
  } else {
    destination_ = std::make_unique<PathPrinter>(setting, working_directory, timeout);
  }
  // A printer command that stops reading must show up as a failed write, not end us.
  signal(SIGPIPE, SIG_IGN);
}

DevicePrinter::~DevicePrinter() { WriteOnStop(""); }

const std::string& DevicePrinter::destination() const { return destination_->destination(); }

template <typename Step>
void DevicePrinter::Recorded(Step step) {
  try {
    step();
  } catch (...) {
    // Asked for after a failure too, so the summary can name the file that could not be opened.
    jobs_.back().where = destination_->Where();
    jobs_.back().failed = true;
    WriteOnStop(StopSummary());
    throw;
  }
  jobs_.back().where = destination_->Where();
}

// The summary a stop by signal writes: the job it cut short, or the file being made after
// it, is named as not finished.
std::string DevicePrinter::StopSummary() const {
  std::string text;
  for (const JobRecord& job : jobs_) {
    if (job.where.empty()) continue;
    text += "sheet " + job.sheet + ": " + job.where;
    if (!job.extra_being_made.empty()) text += "; " + job.extra_being_made + " (not finished)";
    text += std::string(job.ended ? "" : job.failed ? " (failed)" : " (not finished)") + "\n";
  }
  return text;
}

void DevicePrinter::BeginJob(std::string_view sheet_number) {
  jobs_.push_back({SheetNumberShown(sheet_number), "", "", false, false, false});
  Recorded([&] { destination_->BeginJob(sheet_number); });
  jobs_.back().begun = true;
  WriteOnStop(StopSummary());
}

void DevicePrinter::Send(std::string_view bytes) { destination_->Send(bytes); }

void DevicePrinter::EndJob() {
  // A second call, or one after a failed BeginJob, has no effect.
  if (jobs_.empty() || !jobs_.back().begun || jobs_.back().ended) return;
  Recorded([&] { destination_->EndJob(); });
  JobRecord& job = jobs_.back();
  // Set before the extras are made, so that the summary no longer calls the job failed or
  // unfinished whatever becomes of them.
  job.ended = true;
  // The name is published before its file is made. The empty name that ends the loop also clears
  // extra_being_made, so the last summary shows nothing as unfinished.
  while (!(job.extra_being_made = destination_->NextExtraFile()).empty()) {
    WriteOnStop(StopSummary());
    destination_->MakeNextExtra();
    job.where = destination_->Where();
  }
  WriteOnStop(StopSummary());
}

std::vector<std::string> DevicePrinter::summary() const {
  std::vector<std::string> lines;
  for (const JobRecord& job : jobs_) {
    lines.push_back("sheet " + job.sheet + ": " + job.where + (job.ended ? "" : " (failed)"));
  }
  return lines;
}

}  // namespace quorvane
