#include "pdf/pdf_face.h"

#include <cctype>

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

}  // namespace

PdfFace::PdfFace(std::string bytes)
    : font(std::move(bytes)), name(PdfName(font.PostScriptName())), none_used(font.Tables()) {}

}  // namespace quorvane
