#include "job_layout_json.h"

#include <cstdio>
#include <optional>

#include "pages/page_layout.h"
#include "platform/cp437.h"

namespace quorvane {
namespace {

std::string JsonString(std::u32string_view text) {
  std::string json = "\"";
  for (const char c : Utf8(text)) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// Points to a thousandth, enough for any printer and short to read.
std::string JsonNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string PaperJson(const std::vector<PrintedPage>& pages, PaperSize paper) {
  const PageLayout layout(paper);
  std::string json = "{\"width\":" + JsonNumber(paper.width_points) + ",\"height\":" +
                     JsonNumber(paper.height_points) + ",\"fontSize\":" + JsonNumber(layout.font_size()) +
                     ",\"pages\":[";
  bool first_page = true;
  for (const PrintedPage& page : pages) {
    const std::optional<PlacedPage> placed = layout.Place(page);
    if (!placed) continue;
    json += first_page ? "[" : ",[";
    first_page = false;
    bool first_line = true;
    for (const PlacedLine& line : placed->lines) {
      json += first_line ? "{" : ",{";
      first_line = false;
      json += "\"x\":" + JsonNumber(line.x) + ",\"baseline\":" + JsonNumber(line.baseline) +
              ",\"text\":" + JsonString(line.text) + "}";
    }
    json += "]";
  }
  return json + "]}";
}

}  // namespace

std::string JobLayoutJson(const std::vector<PrintedPage>& pages) {
  return "{\"a4\":" + PaperJson(pages, kA4) + ",\"letter\":" + PaperJson(pages, kLetter) + "}";
}

}  // namespace quorvane
