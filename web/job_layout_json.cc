/*
 * Builds the layout JSON by hand, appending to a single string that the helpers take by reference,
 * so the order of the calls is the order of the output. JobLayoutJson goes over the pages twice:
 * first to collect the title and count characters, then to place each page and write it.
 * AppendPageJson writes a single placed page and needs no state from the job, so the class-set
 * worker can call it directly.
 */
#include "job_layout_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "pages/page_layout.h"

namespace quorvane {
namespace {

// The job's title, UTF-8 already.
void AppendString(std::string& json, std::string_view utf8) {
  json += '"';
  while (!utf8.empty()) {
    std::size_t plain = 0;
    // The cast keeps UTF-8 intact: where char is signed, a byte such as 0xC3 would be negative,
    // fall below 0x20 and be escaped.
    while (plain < utf8.size() && utf8[plain] != '"' && utf8[plain] != '\\' &&
           static_cast<unsigned char>(utf8[plain]) >= 0x20) {
      ++plain;
    }
    json.append(utf8.data(), plain);
    if (plain == utf8.size()) break;
    const auto c = static_cast<unsigned char>(utf8[plain]);
    if (c < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      json.append(escaped, sizeof escaped);
    } else {
      const char escaped[] = {'\\', static_cast<char>(c)};
      json.append(escaped, sizeof escaped);
    }
    utf8.remove_prefix(plain + 1);
  }
  json += '"';
}

// A printed line as a JSON string: printable ASCII as it is but for quotes and
// backslashes, every other character as \uXXXX (the printer's characters are all in the
// Basic Multilingual Plane). Written in place.
void AppendString(std::string& json, std::u32string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  const std::size_t start = json.size();
  // Room for the worst case, six characters for each one of the text plus two quotes, so the loop
  // writes without bounds checks; the last resize cuts off what was not used.
  json.resize(start + 6 * text.size() + 2);
  char* out = json.data() + start;
  *out++ = '"';
  for (const char32_t c : text) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      *out++ = static_cast<char>(c);
    } else {
      // Beyond 0xFFFF a character would need two escapes; U+FFFD stands in, which keeps to the six
      // reserved.
      const auto unit = static_cast<std::uint32_t>(c <= 0xffff ? c : 0xfffd);
      *out++ = '\\';
      *out++ = 'u';
      for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHex[(unit >> shift) & 15];
    }
  }
  *out++ = '"';
  json.resize(out - json.data());
}

// Points to a millionth: the PDF places each character where the terminal build's does.
void AppendNumber(std::string& json, double value) {
  constexpr std::int64_t kParts = 1000000;
  // Rounding before the split lets a carry reach the whole part: 1.9999996 becomes 2000000 and
  // prints as 2.000000.
  const std::int64_t millionths = std::llround(value * kParts);
  const std::int64_t magnitude = millionths < 0 ? -millionths : millionths;
  char text[32];
  char* out = text;
  // The sign is written apart because the whole part can lose it: -0.5 has whole part 0.
  if (millionths < 0) *out++ = '-';
  out = std::to_chars(out, text + sizeof text, magnitude / kParts).ptr;
  *out++ = '.';
  std::int64_t rest = magnitude % kParts;
  // Filled from the right so leading zeros stay: 72.05 leaves 50000, written 050000.
  for (int place = 5; place >= 0; --place, rest /= 10) out[place] = static_cast<char>('0' + rest % 10);
  json.append(text, out + 6 - text);
}

}  // namespace

void AppendPageJson(std::string& json, const PlacedPage& page) {
  json += '[';
  bool first_line = true;
  for (const PlacedLine& line : page.lines) {
    json += first_line ? "{\"x\":" : ",{\"x\":";
    first_line = false;
    AppendNumber(json, line.x);
    json += ",\"baseline\":";
    AppendNumber(json, line.baseline);
    json += ",\"text\":";
    AppendString(json, line.text);
    json += '}';
  }
  json += ']';
}

std::string JobLayoutJson(const std::vector<PrintedPage>& pages, PaperSize paper) {
  const PageLayout layout(paper);
  JobTitle title;
  std::size_t characters = 0;
  for (const PrintedPage& page : pages) {
    // The title comes first in the JSON, so every page must be seen before any is written.
    title.See(page);
    for (const std::u32string& line : page) characters += line.size();
  }
  std::string json;
  json.reserve(characters + 64 * kFormLines * pages.size() + 256);
  json += "{\"title\":";
  AppendString(json, title.Text());
  json += ",\"width\":";
  AppendNumber(json, paper.width_points);
  json += ",\"height\":";
  AppendNumber(json, paper.height_points);
  json += ",\"fontSize\":";
  AppendNumber(json, layout.font_size());
  json += ",\"pages\":[";
  bool first_page = true;
  for (const PrintedPage& page : pages) {
    const std::optional<PlacedPage> placed = layout.Place(page);
    // Skipped before the comma is written, so a blank page, even the first, leaves no stray
    // separator.
    if (!placed) continue;
    if (!first_page) json += ',';
    first_page = false;
    AppendPageJson(json, *placed);
  }
  json += "]}";
  return json;
}

}  // namespace quorvane
