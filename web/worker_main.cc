// The page's worker's core: class sets, the same versions in the same page order set as
// the same PDFs as quorvane-class makes them, and each printed job's PDF and its worked
// solutions' as quorvane-pdf sets them; handed to the worker's script with the raw jobs.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "class/class_pages.h"
#include "class/class_pdf.h"
#include "class/class_set.h"
#include "pdf/byte_sink.h"
#include "pdf/pdf_writer.h"
#include "platform/time_of_day_text.h"
#include "solutions/solutions.h"
#include "worker_imports.h"

namespace quorvane {
namespace {

// The set's PDFs, in the worker's memory, page by page as ClassSetPages orders them.
class SetPdfs final : public ClassSetPages::Sink {
 public:
  SetPdfs(const std::string& title, PaperSize paper, bool solutions)
      : worksheets_(worksheets_bytes_, "the worksheets' PDF", WorksheetsTitle(title), paper),
        keys_(keys_bytes_, "the keys' PDF", KeysTitle(title), paper) {
    if (solutions) solutions_.emplace(solutions_bytes_, "the solutions' PDF", SolutionsTitle(title), paper);
  }

  void Finish() {
    worksheets_.Finish();
    keys_.Finish();
    if (solutions_) solutions_->Finish();
  }
  const std::string& worksheets() const { return worksheets_bytes_.bytes(); }
  const std::string& keys() const { return keys_bytes_.bytes(); }
  // Empty unless asked for.
  const std::string& solutions() const { return solutions_bytes_.bytes(); }

  void WorksheetPage(const PrintedPage& page) override { worksheets_.Add(page); }
  void BlankWorksheetPage() override { worksheets_.AddBlankPage(); }
  void KeyPage(const PrintedPage& page) override { keys_.Add(page); }
  void SolutionsPage(const PrintedPage& page) override { solutions_->Add(page); }

 private:
  MemorySink worksheets_bytes_, keys_bytes_, solutions_bytes_;
  SetPdf worksheets_, keys_;
  std::optional<SetPdf> solutions_;
};

}  // namespace
}  // namespace quorvane

// Makes a set as quorvane-class does with the same options and seed, HH:MM:SS.hh, and
// with worked solutions as --solutions works them; the worksheet is its place in
// kWorksheets. The form has checked the choices.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_make_class_set(int worksheet, int kind, int level, int places,
                                                              int problems, int versions, const char* seed,
                                                              int letter, int solutions) {
  using namespace quorvane;
  try {
    ClassSetChoices choices;
    choices.worksheet = kWorksheets.at(static_cast<std::size_t>(worksheet)).worksheet;
    choices.kind = static_cast<std::int16_t>(kind);
    choices.level = static_cast<std::int16_t>(level);
    choices.places = static_cast<std::int16_t>(places);
    choices.problems = problems;
    choices.versions = versions;
    const std::optional<TimeOfDay> given = ParseTimeOfDay(seed);
    if (!given) throw std::invalid_argument(std::string("the seed ") + seed + " is not a time of day HH:MM:SS.hh");
    choices.seed = *given;
    const std::string title = MakeWorksheetJob(choices)->SheetTitle();
    quorvane_class_started(TimeText(choices.seed).c_str());
    SetPdfs pdfs(title, letter != 0 ? kLetter : kA4, solutions != 0);
    ClassSetPages pages(pdfs, solutions != 0 ? std::optional(SolutionMethod::kDefault) : std::nullopt);
    MakeClassSet(choices, [&](const ClassVersion& version) {
      pages.Add(version);
      quorvane_class_version(version.job.data(), static_cast<int>(version.job.size()));
    });
    pdfs.Finish();
    quorvane_class_made(pdfs.worksheets().data(), static_cast<int>(pdfs.worksheets().size()), pdfs.keys().data(),
                        static_cast<int>(pdfs.keys().size()), pdfs.solutions().data(),
                        static_cast<int>(pdfs.solutions().size()));
  } catch (const std::exception& error) {
    quorvane_request_failed(error.what());
  }
}

// A printed job, or with `solutions` its worked solutions, set as a PDF as quorvane-pdf
// sets it, on A4 or US Letter.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_sheet_pdf(const char* job, int length, int letter, int solutions) {
  using namespace quorvane;
  try {
    std::string_view pages(job, static_cast<std::size_t>(length));
    std::string worked;
    if (solutions != 0) {
      worked = WorkedSolutionsJob(pages, SolutionMethod::kDefault);
      pages = worked;
    }
    MemorySink pdf;
    if (WriteJobPdf(pages, letter != 0 ? kLetter : kA4, pdf, solutions != 0 ? "the solutions' PDF" : "the sheet's PDF") ==
        0) {
      throw std::runtime_error("the job prints nothing");
    }
    quorvane_sheet_made(pdf.bytes().data(), static_cast<int>(pdf.bytes().size()));
  } catch (const std::exception& error) {
    quorvane_request_failed(error.what());
  }
}
