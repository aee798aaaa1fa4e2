// The class-set worker's core: the same versions, in the same page order, as
// quorvane-class makes, handed to the worker's script to be set as PDFs.
#include <emscripten/emscripten.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "class/class_pages.h"
#include "class/class_set.h"
#include "class_worker_imports.h"
#include "job_layout_json.h"
#include "pages/page_layout.h"
#include "platform/time_of_day_text.h"

namespace quorvane {
namespace {

// Each version's pages laid out as JSON, in the order ClassSetPages gives them.
class PagesJson final : public ClassSetPages::Sink {
 public:
  explicit PagesJson(PaperSize paper) : layout_(paper) {}

  const PageLayout& layout() const { return layout_; }

  // Starts the next version's pages.
  void Clear() {
    worksheets_.clear();
    keys_.clear();
  }
  std::string Json() const { return "{\"worksheets\":[" + worksheets_ + "],\"keys\":[" + keys_ + "]}"; }

  void WorksheetPage(const PrintedPage& page) override { Append(worksheets_, page); }
  void BlankWorksheetPage() override { worksheets_ += worksheets_.empty() ? "[]" : ",[]"; }
  void KeyPage(const PrintedPage& page) override { Append(keys_, page); }

 private:
  void Append(std::string& json, const PrintedPage& page) {
    const std::optional<PlacedPage> placed = layout_.Place(page);
    if (!placed) return;
    if (!json.empty()) json += ',';
    AppendPageJson(json, *placed);
  }

  PageLayout layout_;
  std::string worksheets_, keys_;
};

}  // namespace
}  // namespace quorvane

// Makes a set as quorvane-class does with the same options and seed, HH:MM:SS.hh; the
// worksheet is its place in kClassWorksheets. The form has checked the choices.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_make_class_set(int worksheet, int kind, int level, int places,
                                                              int problems, int versions, const char* seed,
                                                              int letter) {
  using namespace quorvane;
  try {
    ClassSetChoices choices;
    choices.worksheet = kClassWorksheets.at(static_cast<std::size_t>(worksheet)).worksheet;
    choices.kind = static_cast<std::int16_t>(kind);
    choices.level = static_cast<std::int16_t>(level);
    choices.places = static_cast<std::int16_t>(places);
    choices.problems = problems;
    choices.versions = versions;
    const std::optional<TimeOfDay> given = ParseTimeOfDay(seed);
    if (!given) throw std::invalid_argument(std::string("the seed ") + seed + " is not a time of day HH:MM:SS.hh");
    choices.seed = *given;
    QuadraticCoefficients quad;
    const std::string title = MakeWorksheetJob(choices, quad)->SheetTitle();
    PagesJson pages_json(letter != 0 ? kLetter : kA4);
    const PaperSize paper = pages_json.layout().paper();
    quorvane_class_started(TimeText(choices.seed).c_str(), WorksheetsTitle(title).c_str(), KeysTitle(title).c_str(),
                           paper.width_points, paper.height_points,
                           pages_json.layout().font_size());
    ClassSetPages pages(pages_json);
    MakeClassSet(choices, [&](const ClassVersion& version) {
      pages_json.Clear();
      pages.Add(version);
      quorvane_class_version(version.job.data(), static_cast<int>(version.job.size()), pages_json.Json().c_str());
    });
  } catch (const std::exception& error) {
    quorvane_class_failed(error.what());
  }
}
