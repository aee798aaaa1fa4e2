// Times what the page does for one printed job, in WebAssembly: a 100-problem worksheet
// with its key generated and printed, read into pages and laid out on A4, and apart the
// job set as its PDF, as the page offers it. Prints each worksheet's medians; with
// --bound_us=N, fails unless every job takes under N microseconds (median) to be made.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "linear/linear_worksheet.h"
#include "output/print_stream.h"
#include "pages/page_layout.h"
#include "pages/printed_pages.h"
#include "pdf/byte_sink.h"
#include "pdf/pdf_writer.h"
#include "platform/printer.h"
#include "quadratic/quadratic_worksheet.h"
#include "shell/worksheet_steps.h"
#include "systems/systems_worksheet.h"

namespace quorvane {
namespace {

class KeepingPrinter final : public Printer {
 public:
  void BeginJob(std::string_view) override { bytes.clear(); }
  void Send(std::string_view sent) override { bytes += sent; }
  void EndJob() override {}
  std::string bytes;
};

constexpr int kCount = 100;
constexpr int kRuns = 200;

double Median(std::vector<double> times) {
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

struct Medians {
  double job_us;
  double pdf_us;
};

Medians MedianMicroseconds(WorksheetJob& job) {
  using Clock = std::chrono::steady_clock;
  const auto microseconds = [](Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
  };
  RandomGenerator random;
  KeepingPrinter printer;
  const PageLayout layout(kA4);
  std::vector<double> job_times, pdf_times;
  std::size_t placed_lines = 0, pdf_pages = 0;
  for (int run = 0; run < kRuns; ++run) {
    random.ReseedFromClock({9, 0, run % 60, run % 100});
    printer.bytes.clear();
    const Clock::time_point start = Clock::now();
    {
      PrintStream stream(printer);
      MakeWholeJob(job, random, kCount, stream);
    }
    const std::vector<PrintedPage> pages = ReadPrintedPages(printer.bytes);
    for (const PrintedPage& page : pages) {
      if (const std::optional<PlacedPage> placed = layout.Place(page)) placed_lines += placed->lines.size();
    }
    const Clock::time_point laid_out = Clock::now();
    MemorySink pdf;
    pdf_pages += static_cast<std::size_t>(WriteJobPdf(printer.bytes, kA4, pdf, "the job's PDF"));
    job_times.push_back(microseconds(laid_out - start));
    pdf_times.push_back(microseconds(Clock::now() - laid_out));
  }
  if (placed_lines == 0 || pdf_pages == 0) std::fprintf(stderr, "no job was laid out\n");
  return {Median(job_times), Median(pdf_times)};
}

}  // namespace
}  // namespace quorvane

extern "C" void quorvane_use_font(const char* bytes, int length);

int main(int argc, char** argv) {
  using namespace quorvane;
  double bound_us = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bound_us=", 11) == 0) {
      bound_us = std::atof(argv[i] + 11);
    } else {
      std::fprintf(stderr, "usage: quorvane_web_job_timing [--bound_us=N]\n");
      return 2;
    }
  }
  // As the page hands the font to the program once it has loaded it.
  std::ifstream font_file(QUORVANE_PAGE_FONT, std::ios::binary);
  const std::string font{std::istreambuf_iterator<char>(font_file), std::istreambuf_iterator<char>()};
  quorvane_use_font(font.data(), static_cast<int>(font.size()));
  LinearJob linear(4, 5);
  QuadraticJob quadratic(4, 5);
  SystemsJob systems(3, 3, 2);
  const std::pair<const char*, WorksheetJob*> jobs[] = {
      {"linear kind 4 level 5", &linear}, {"quadratic kind 4 level 5", &quadratic}, {"systems kind 3 level 3, 2 places", &systems}};
  bool within = true;
  for (const auto& [name, job] : jobs) {
    const Medians medians = MedianMicroseconds(*job);
    std::printf("100-problem job in WebAssembly, %s: generated and laid out in %.1f us (median), "
                "set as its PDF in %.1f us more\n",
                name, medians.job_us, medians.pdf_us);
    if (bound_us > 0 && medians.job_us >= bound_us) within = false;
  }
  if (!within) {
    std::fprintf(stderr, "a median is not under %.0f us\n", bound_us);
    return 1;
  }
  return 0;
}
