// The page's worker's core: class sets, the same versions in the same page order set as
// the same PDFs as quorvane-class makes them, and each printed job's PDF and its worked
// solutions' as quorvane-pdf sets them; handed to the worker's script with the raw jobs.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// The files of a set, as the bits of the files a worker is asked to make: the page shares
// a set's files among workers, each making the same versions (web/page/class_set_maker.js).
enum SetFile {
  kWorksheetsFile = 1,
  kKeysFile = 2,
  kSolutionsFile = 4,
  kLargePrintFile = 8,
  kSolutionsLargePrintFile = 16,
};

// The set's PDFs asked for, in the worker's memory, page by page as ClassSetPages orders them.
class SetPdfs final : public ClassSetPages::Sink {
 public:
  SetPdfs(const std::string& title, PaperSize paper, int files) {
    if (files & kWorksheetsFile) Open(kWorksheetsFile, "the worksheets' PDF", WorksheetsTitle(title), paper, false);
    if (files & kKeysFile) Open(kKeysFile, "the keys' PDF", KeysTitle(title), paper, false);
    if (files & kSolutionsFile) Open(kSolutionsFile, "the solutions' PDF", SolutionsTitle(title), paper, false);
    if (files & kLargePrintFile) {
      Open(kLargePrintFile, "the large print's PDF", WorksheetsTitle(title) + " in large print", paper, true);
    }
    if (files & kSolutionsLargePrintFile) {
      Open(kSolutionsLargePrintFile, "the solutions' large print's PDF", SolutionsTitle(title) + " in large print", paper,
           true);
    }
  }

  // Finishes each file and hands it to the worker's script.
  void Finish() {
    for (File& file : files_) {
      file.pdf->Finish();
      quorvane_class_file_made(file.kind, file.bytes->bytes().data(), static_cast<int>(file.bytes->bytes().size()));
    }
  }

  // The worksheets' and their large print's.
  void MarkNextWorksheet(const PageMark& mark) {
    for (File& file : files_) {
      if (file.kind & (kWorksheetsFile | kLargePrintFile)) file.pdf->MarkNextPage(mark);
    }
  }

  void WorksheetPage(const PrintedPage& page) override { Add(kWorksheetsFile | kLargePrintFile, page); }
  void BlankWorksheetPage() override { AddBlank(kWorksheetsFile); }
  void KeyPage(const PrintedPage& page) override { Add(kKeysFile, page); }
  void SolutionsPage(const PrintedPage& page) override { Add(kSolutionsFile | kSolutionsLargePrintFile, page); }
  void BlankSolutionsPage() override { AddBlank(kSolutionsFile); }

 private:
  struct File {
    SetFile kind;
    std::unique_ptr<MemorySink> bytes;
    std::unique_ptr<SetPdf> pdf;
  };

  void Open(SetFile kind, const std::string& where, const std::string& title, PaperSize paper, bool large_print) {
    auto bytes = std::make_unique<MemorySink>();
    auto pdf = std::make_unique<SetPdf>(*bytes, where, title, paper, large_print);
    files_.push_back({kind, std::move(bytes), std::move(pdf)});
  }
  void Add(int kinds, const PrintedPage& page) {
    for (File& file : files_) {
      if (file.kind & kinds) file.pdf->Add(page);
    }
  }
  void AddBlank(int kinds) {
    for (File& file : files_) {
      if (file.kind & kinds) file.pdf->AddBlankPage();
    }
  }

  std::vector<File> files_;
};

}  // namespace
}  // namespace quorvane

// Makes a set as quorvane-class makes it from the same arguments, each ended by a NUL,
// refusing what it refuses, with its worked solutions after --solutions and large print
// after --large-print; the page gives the seed. Of its PDFs, only those of `files`
// (SetFile bits) are made.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_make_class_set(const char* arguments, int length, int files) {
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
    std::optional<SolutionMethod> solutions = SolutionsOf(options);
    int made = files & (kWorksheetsFile | kKeysFile);
    if (solutions) made |= files & kSolutionsFile;
    if (options.large_print) made |= files & kLargePrintFile;
    if (solutions && options.large_print) made |= files & kSolutionsLargePrintFile;
    // Solutions are worked only where they are set.
    if (!(made & (kSolutionsFile | kSolutionsLargePrintFile))) solutions.reset();
    SetPdfs pdfs(title, options.paper == PaperChoice::kLetter ? kLetter : kA4, made);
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
