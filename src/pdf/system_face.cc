// The native editions' face: DejaVu Sans Mono at Debian's path, else what fontconfig finds.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "pdf/pdf_face.h"

namespace quorvane {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// A TrueType face, where fontconfig knows one: only those can be embedded.
constexpr char kFontPattern[] = "DejaVu Sans Mono:fontformat=TrueType";

// Where fontconfig finds the family, or its nearest; empty when it finds nothing. Only
// for a system without the font at Debian's path, so fontconfig is opened then, not linked.
std::string FontconfigMatch() {
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return "";
#define QUORVANE_FC_FUNCTION(name) const auto name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name))
  QUORVANE_FC_FUNCTION(FcInitLoadConfigAndFonts);
  QUORVANE_FC_FUNCTION(FcNameParse);
  QUORVANE_FC_FUNCTION(FcConfigSubstitute);
  QUORVANE_FC_FUNCTION(FcDefaultSubstitute);
  QUORVANE_FC_FUNCTION(FcFontMatch);
  QUORVANE_FC_FUNCTION(FcPatternGetString);
  QUORVANE_FC_FUNCTION(FcPatternDestroy);
#undef QUORVANE_FC_FUNCTION
  if (!FcInitLoadConfigAndFonts || !FcNameParse || !FcConfigSubstitute || !FcDefaultSubstitute || !FcFontMatch ||
      !FcPatternGetString || !FcPatternDestroy) {
    return "";
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
  if (config == nullptr || pattern == nullptr) return "";
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return "";
  FcChar8* file = nullptr;
  std::string path;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);
  return path;
}

std::optional<std::string> BytesOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(file.tellg()), '\0');
  if (!file.seekg(0) || !file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

// The face, or why there is none.
std::variant<std::unique_ptr<const PdfFace>, std::string> OpenFace() {
  std::string path = kFontPath;
  std::optional<std::string> bytes = BytesOf(path);
  if (!bytes) {
    path = FontconfigMatch();
    if (!path.empty()) bytes = BytesOf(path);
  }
  if (!bytes) return std::string("neither ") + kFontPath + " nor a font from fontconfig can be opened";
  try {
    return std::make_unique<const PdfFace>(std::move(*bytes));
  } catch (const std::runtime_error& error) {
    return path + ": " + error.what();
  }
}

}  // namespace

// Opened once, for every PDF the process makes.
const PdfFace& MonospaceFace() {
  static const auto face = OpenFace();
  if (const auto* why = std::get_if<std::string>(&face)) throw std::runtime_error(*why);
  return *std::get<std::unique_ptr<const PdfFace>>(face);
}

}  // namespace quorvane
