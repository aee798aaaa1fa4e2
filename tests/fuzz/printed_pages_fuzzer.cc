// Feeds arbitrary print jobs to the reader the PDF is set from: it must never crash, and
// every page it gives holds lines of at most 80 printable characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pages/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view job(reinterpret_cast<const char*>(data), size);
  for (const quorvane::PrintedPage& page : quorvane::ReadPrintedPages(job)) {
    for (const std::u32string& line : page) {
      if (line.size() > 80) std::abort();
      for (char32_t c : line) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) std::abort();
      }
    }
  }
  return 0;
}
