// Feeds arbitrary print jobs, in pieces of a size the first byte chooses, to the reader
// the PDF is set from, and lays out every page: it must never crash, every page holds at
// most 66 lines of at most 80 printable characters, whatever the pieces, and each placed
// line stays inside the margins of the paper.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/page_layout.h"
#include "pages/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view job(reinterpret_cast<const char*>(data + 1), size - 1);
  static const quorvane::PageLayout layout(quorvane::kA4);
  constexpr double right = quorvane::kA4.width_points - quorvane::PageLayout::kMarginPoints;
  quorvane::PrintedPageReader reader([](const quorvane::PrintedPage& page) {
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
  });
  for (std::size_t at = 0; at < job.size(); at += piece) reader.Read(job.substr(at, piece));
  reader.Finish();
  return 0;
}
