// The page's worker's core: class sets, the same versions in the same page order set as
// the same PDFs as quorvane-class makes them, and each printed job's PDF and its worked
// solutions' as quorvane-pdf sets them; handed to the worker's script with the raw jobs.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "check/check_mark.h"
#include "class/class_options.h"
#include "class/class_pages.h"
#include "class/class_pdf.h"
#include "class/class_set.h"
#include "pdf/byte_sink.h"
#include "pdf/pdf_writer.h"
#include "platform/time_of_day_text.h"
#include "solutions/solutions.h"
#include "web_qr_encoder.h"
#include "worker_imports.h"

namespace quorvane {
namespace {

// The set's PDFs, in the worker's memory, page by page as ClassSetPages orders them.
class SetPdfs final : public ClassSetPages::Sink {
 public:
  SetPdfs(const std::string& title, PaperSize paper, bool solutions, bool large_print)
      : worksheets_(worksheets_bytes_, "the worksheets' PDF", WorksheetsTitle(title), paper),
        keys_(keys_bytes_, "the keys' PDF", KeysTitle(title), paper) {
    if (solutions) solutions_.emplace(solutions_bytes_, "the solutions' PDF", SolutionsTitle(title), paper);
    if (large_print) {
      large_print_.emplace(large_print_bytes_, "the large print's PDF", WorksheetsTitle(title) + " in large print",
                           paper, true);
    }
    if (large_print && solutions) {
      solutions_large_print_.emplace(solutions_large_print_bytes_, "the solutions' large print's PDF",
                                     SolutionsTitle(title) + " in large print", paper, true);
    }
  }

  void Finish() {
    worksheets_.Finish();
    keys_.Finish();
    for (std::optional<SetPdf>* pdf : {&solutions_, &large_print_, &solutions_large_print_}) {
      if (*pdf) (*pdf)->Finish();
    }
  }
  const std::string& worksheets() const { return worksheets_bytes_.bytes(); }
  const std::string& keys() const { return keys_bytes_.bytes(); }
  // Empty unless asked for.
  const std::string& solutions() const { return solutions_bytes_.bytes(); }
  const std::string& large_print() const { return large_print_bytes_.bytes(); }
  const std::string& solutions_large_print() const { return solutions_large_print_bytes_.bytes(); }

  // The worksheets' and their large print's.
  void MarkNextWorksheet(const PageMark& mark) {
    worksheets_.MarkNextPage(mark);
    if (large_print_) large_print_->MarkNextPage(mark);
  }

  void WorksheetPage(const PrintedPage& page) override {
    worksheets_.Add(page);
    if (large_print_) large_print_->Add(page);
  }
  void BlankWorksheetPage() override { worksheets_.AddBlankPage(); }
  void KeyPage(const PrintedPage& page) override { keys_.Add(page); }
  void SolutionsPage(const PrintedPage& page) override {
    solutions_->Add(page);
    if (solutions_large_print_) solutions_large_print_->Add(page);
  }
  void BlankSolutionsPage() override { solutions_->AddBlankPage(); }

 private:
  MemorySink worksheets_bytes_, keys_bytes_, solutions_bytes_, large_print_bytes_, solutions_large_print_bytes_;
  SetPdf worksheets_, keys_;
  std::optional<SetPdf> solutions_, large_print_, solutions_large_print_;
};

}  // namespace
}  // namespace quorvane

// Makes a set as quorvane-class makes it from the same arguments, each ended by a NUL,
// refusing what it refuses, with its worked solutions after --solutions and large print
// after --large-print; the page gives
// the seed.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_make_class_set(const char* arguments, int length) {
  using namespace quorvane;
  try {
    const ClassCommand command =
        ParseClassCommand(NulEndedWords(std::string_view(arguments, static_cast<std::size_t>(length))));
    const ClassOptions& options = command.options;
    if (command.request != ClassRequest::kRun) throw UsageError("the page makes sets, it has no --help or --version");
    if (!options.seeded) throw UsageError("--seed: missing (the page gives the time of day)");
    if (options.code) throw UsageError("--code: the page opens a code in its check view");
    const std::string title = MakeWorksheetJob(options.set)->SheetTitle();
    quorvane_class_started(TimeText(options.set.seed).c_str(), ClassCommandLine(options).c_str());
    const std::optional<SolutionMethod> solutions = SolutionsOf(options);
    SetPdfs pdfs(title, options.paper == PaperChoice::kLetter ? kLetter : kA4, solutions.has_value(),
                 options.large_print);
    ClassSetPages pages(pdfs, solutions);
    const WebQrEncoder encoder;
    MakeClassSet(options.set, [&](const ClassVersion& version) {
      if (options.self_check) {
        pdfs.MarkNextWorksheet(VersionCheckMark(options.set, version, *options.self_check, options.check_url, encoder));
      }
      pages.Add(version);
      quorvane_class_version(version.job.data(), static_cast<int>(version.job.size()));
    });
    pdfs.Finish();
    if (options.large_print) {
      quorvane_class_large_print_made(pdfs.large_print().data(), static_cast<int>(pdfs.large_print().size()),
                                      pdfs.solutions_large_print().data(),
                                      static_cast<int>(pdfs.solutions_large_print().size()));
    }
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
