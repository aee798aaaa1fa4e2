// The browser's face: made from the font's bytes once the page or the worker has loaded
// them (lib/font.js) and handed them over.
#include <emscripten/emscripten.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "pdf/pdf_face.h"

namespace quorvane {
namespace {

std::unique_ptr<const PdfFace> given_face;
std::string no_face = "the font has not been loaded";

}  // namespace

const PdfFace& MonospaceFace() {
  if (!given_face) throw std::runtime_error(no_face);
  return *given_face;
}

}  // namespace quorvane

// The font's bytes, copied; the first font given is kept.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvane_use_font(const char* bytes, int length) {
  using namespace quorvane;
  if (given_face) return;
  try {
    given_face = std::make_unique<const PdfFace>(std::string(bytes, static_cast<std::size_t>(length)));
  } catch (const std::runtime_error& error) {
    no_face = std::string("the font cannot be read: ") + error.what();
  }
}
