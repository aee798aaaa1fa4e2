#include "pdf/pdf_face.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "platform/cp437.h"

namespace quorvane {
namespace {

// A PDF name holds the PostScript name's letters, digits and hyphens.
std::string PdfName(const std::string& name) {
  std::string kept;
  for (const char character : name) {
    if (std::isalnum(static_cast<unsigned char>(character)) || character == '-') kept.push_back(character);
  }
  return kept.empty() ? "Monospace" : kept;
}

// Every character a job can print is set one column wide: the face must give them all
// the same advance.
FaceMetrics MetricsOf(const TrueTypeFont& font, const std::string& name, const TrueTypeSubset& none_used) {
  int advance = 0;
  for (int byte = 1; byte < 256; ++byte) {
    const std::uint32_t glyph = font.GlyphOf(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    if (glyph == 0) continue;
    const int width = font.AdvanceOf(glyph);
    if (advance != 0 && width != advance) throw std::runtime_error(name + " is not monospaced");
    advance = width;
  }
  if (advance == 0) throw std::runtime_error(name + " has none of the characters a job prints");
  const double per_em = none_used.units_per_em();
  if (per_em == 0) throw std::runtime_error(name + " has no em square");
  const TrueTypeSubset::Metrics& metrics = none_used.metrics();
  return {advance / per_em, metrics.ascender / per_em, -metrics.descender / per_em};
}

}  // namespace

PdfFace::PdfFace(std::string bytes)
    : font(std::move(bytes)),
      name(PdfName(font.PostScriptName())),
      none_used(font.Tables()),
      metrics(MetricsOf(font, name, none_used)) {}

}  // namespace quorvane
