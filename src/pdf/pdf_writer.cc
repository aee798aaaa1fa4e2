#include "pdf/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <system_error>

#include "platform/cp437.h"

namespace quorvane {
namespace {

constexpr double kPointsPerInch = 72;
constexpr double kFontSize = 12;
constexpr double kColumnWidth = kPointsPerInch / 10;  // 10 pitch
constexpr double kLineHeight = kPointsPerInch / 6;    // 6 lines an inch
constexpr double kTopMargin = kPointsPerInch / 2;
constexpr int kColumns = 80;

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<PaperSize> PaperNamed(const std::string& name) {
  const std::string lower = Lowercase(name);
  if (lower == "a4") return kA4;
  if (lower == "letter") return kLetter;
  return std::nullopt;
}

void DrawPage(cairo_t* cairo, const PrintedPage& page, PaperSize paper) {
  const double text_width = kColumns * kColumnWidth;
  const double text_height = kTopMargin + static_cast<double>(page.size()) * kLineHeight;
  const double scale = std::min({1.0, paper.height_points / text_height, paper.width_points / text_width});
  cairo_save(cairo);
  cairo_translate(cairo, (paper.width_points - text_width * scale) / 2, 0);
  cairo_scale(cairo, scale, scale);
  for (std::size_t row = 0; row < page.size(); ++row) {
    if (page[row].empty()) continue;
    // The baseline sits a font's ascent below the top of its line.
    cairo_move_to(cairo, 0, kTopMargin + static_cast<double>(row) * kLineHeight + kFontSize * 0.8);
    cairo_show_text(cairo, Utf8(page[row]).c_str());
  }
  cairo_restore(cairo);
  cairo_show_page(cairo);
}

}  // namespace

PaperSize SystemPaperSize(std::optional<std::string> papersize_setting, const std::filesystem::path& papersize_file) {
  if (papersize_setting && !papersize_setting->empty()) return PaperNamed(*papersize_setting).value_or(kLetter);
  std::ifstream file(papersize_file);
  for (std::string line; std::getline(file, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t end = line.find_first_of(" \t", start);
    return PaperNamed(line.substr(start, end - start)).value_or(kLetter);
  }
  return kLetter;
}

std::string JobTitle(const std::vector<PrintedPage>& pages) {
  const std::regex title_form("((LINEAR|QUADRATIC) EQUATIONS|SYSTEMS OF EQUATIONS)( - [A-Z ]+)?");
  const std::regex sheet_form("SHEET # +([0-9]+).*");
  std::string title, sheet;
  for (const PrintedPage& page : pages) {
    for (const std::u32string& line : page) {
      std::string text = Utf8(line);
      text.erase(text.find_last_not_of(' ') + 1);
      std::smatch match;
      if (title.empty() && std::regex_match(text, match, title_form)) title = text;
      if (sheet.empty() && std::regex_match(text, match, sheet_form)) sheet = match[1];
      if (!title.empty() && !sheet.empty()) return title + ", sheet " + sheet;
    }
  }
  return title.empty() ? "Quorvane print job" : title;
}

std::optional<std::string> WritePdf(const std::vector<PrintedPage>& pages, const std::string& title, PaperSize paper,
                                    const std::filesystem::path& output) {
  const std::filesystem::path temporary =
      output.parent_path() / ("." + output.filename().string() + "." + std::to_string(getpid()) + ".tmp");
  cairo_surface_t* surface =
      cairo_pdf_surface_create(temporary.c_str(), paper.width_points, paper.height_points);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quorvane");
  cairo_t* cairo = cairo_create(surface);
  cairo_select_font_face(cairo, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cairo, kFontSize);
  for (const PrintedPage& page : pages) DrawPage(cairo, page, paper);
  if (pages.empty()) cairo_show_page(cairo);
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  std::error_code error;
  if (status != CAIRO_STATUS_SUCCESS) {
    std::filesystem::remove(temporary, error);
    return "writing " + output.string() + ": " + cairo_status_to_string(status);
  }
  std::filesystem::rename(temporary, output, error);
  if (error) {
    const std::string reason = "writing " + output.string() + ": " + error.message();
    std::filesystem::remove(temporary, error);
    return reason;
  }
  return std::nullopt;
}

}  // namespace quorvane
