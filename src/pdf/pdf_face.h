#pragma once

#include <string>

#include "pages/page_layout.h"
#include "pdf/font_subset.h"
#include "pdf/true_type_font.h"

namespace quorvane {

// The face PDFs are set in: the font, its PostScript name as a PDF name, its subset
// before any glyph is used, which each PDF starts from a copy of, and what the page
// layout needs of it.
struct PdfFace {
  // Throws std::runtime_error when the bytes are not a TrueType font with outlines, or
  // its characters of code page 437 are not all of one width.
  explicit PdfFace(std::string bytes);
  PdfFace(const PdfFace&) = delete;
  PdfFace& operator=(const PdfFace&) = delete;

  TrueTypeFont font;
  std::string name;
  TrueTypeSubset none_used;
  FaceMetrics metrics;
};

// The face of this process, opened once: natively from the system's fonts
// (system_face.cc), in the browser from the bytes the page has given (web/page_face.cc).
// Throws std::runtime_error saying why there is none.
const PdfFace& MonospaceFace();

}  // namespace quorvane
