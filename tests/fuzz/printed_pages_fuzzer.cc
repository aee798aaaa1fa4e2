// Feeds arbitrary print jobs, in pieces of a size the first byte chooses, to the reader
// the PDF is set from, and lays out every page: it must never crash, every page holds at
// most 66 lines of at most 80 printable characters, whatever the pieces, and each placed
// line stays inside the margins of the paper; the sheet reader reads every printed
// character into one run, and large print keeps every run inside its margins.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/large_print.h"
#include "pages/page_layout.h"
#include "pages/printed_pages.h"
#include "pages/sheet_reading.h"

namespace {

std::size_t PrintedCharacters(std::u32string_view text) {
  std::size_t count = 0;
  for (char32_t c : text) count += c != U' ';
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view job(reinterpret_cast<const char*>(data + 1), size - 1);
  static const quorvane::PageLayout layout(quorvane::kA4);
  constexpr double right = quorvane::kA4.width_points - quorvane::PageLayout::kMarginPoints;
  quorvane::SheetReader sheet_reader;
  quorvane::LargePrintLayout large_print(quorvane::kA4, quorvane::kDejaVuSansMono, [](const quorvane::SetPage& set) {
    for (const quorvane::SetRun& run : set) {
      const double end = run.x + static_cast<double>(run.run.text.size()) * quorvane::kDejaVuSansMono.advance *
                                     quorvane::LargePrintLayout::kFontSize;
      if (run.x < quorvane::LargePrintLayout::kMarginPoints ||
          end > quorvane::kA4.width_points - quorvane::LargePrintLayout::kMarginPoints + 1e-6 ||
          run.baseline > quorvane::kA4.height_points) {
        std::abort();
      }
    }
  });
  quorvane::PrintedPageReader reader([&](const quorvane::PrintedPage& page) {
    if (page.size() > static_cast<std::size_t>(quorvane::kFormLines)) std::abort();
    for (const std::u32string& line : page) {
      if (line.size() > static_cast<std::size_t>(quorvane::kPrintedColumns)) std::abort();
      for (char32_t c : line) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) std::abort();
      }
    }
    if (const auto placed = layout.Place(page)) {
      for (const quorvane::PlacedLine& line : placed->lines) {
        const double end = line.x + static_cast<double>(line.text.size()) * quorvane::kDejaVuSansMono.advance *
                                        layout.font_size();
        if (line.text.empty() || line.x < quorvane::PageLayout::kMarginPoints || end > right + 1e-6) std::abort();
      }
    }
    std::size_t printed = 0, read = 0;
    for (std::size_t row = 0; row < page.size() && row < static_cast<std::size_t>(quorvane::kFormLines); ++row) {
      printed += PrintedCharacters(page[row]);
    }
    const std::vector<quorvane::ReadRun> runs = sheet_reader.Read(page);
    for (const quorvane::ReadRun& run : runs) read += PrintedCharacters(run.text);
    if (read != printed) std::abort();
    large_print.Add(runs);
  });
  for (std::size_t at = 0; at < job.size(); at += piece) reader.Read(job.substr(at, piece));
  reader.Finish();
  large_print.Finish();
  return 0;
}
