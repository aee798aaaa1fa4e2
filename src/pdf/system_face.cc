// The native editions' face: DejaVu Sans Mono at Debian's path, else the first
// monospaced TrueType font fontconfig finds for it.
#include "pdf/system_face.h"

#include <dlfcn.h>
#include <errno.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <variant>

namespace quorvane {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// TrueType faces, where fontconfig knows them: only those can be embedded.
constexpr char kFontPattern[] = "DejaVu Sans Mono,monospace:fontformat=TrueType";

// The fonts fontconfig finds for the family, nearest first; none when it finds nothing.
// Only for a system without the font at Debian's path, so fontconfig is opened then,
// not linked.
std::vector<std::string> FontconfigMatches() {
  void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return {};
#define QUORVANE_FC_FUNCTION(name) const auto name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name))
  QUORVANE_FC_FUNCTION(FcInitLoadConfigAndFonts);
  QUORVANE_FC_FUNCTION(FcNameParse);
  QUORVANE_FC_FUNCTION(FcConfigSubstitute);
  QUORVANE_FC_FUNCTION(FcDefaultSubstitute);
  QUORVANE_FC_FUNCTION(FcFontSort);
  QUORVANE_FC_FUNCTION(FcFontSetDestroy);
  QUORVANE_FC_FUNCTION(FcPatternGetString);
  QUORVANE_FC_FUNCTION(FcPatternDestroy);
#undef QUORVANE_FC_FUNCTION
  if (!FcInitLoadConfigAndFonts || !FcNameParse || !FcConfigSubstitute || !FcDefaultSubstitute || !FcFontSort ||
      !FcFontSetDestroy || !FcPatternGetString || !FcPatternDestroy) {
    return {};
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
  if (config == nullptr || pattern == nullptr) return {};
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* matches = FcFontSort(config, pattern, FcTrue, nullptr, &result);
  FcPatternDestroy(pattern);
  if (matches == nullptr) return {};
  std::vector<std::string> paths;
  for (int at = 0; at < matches->nfont; ++at) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(matches->fonts[at], FC_FILE, 0, &file) == FcResultMatch) {
      paths.emplace_back(reinterpret_cast<const char*>(file));
    }
  }
  FcFontSetDestroy(matches);
  return paths;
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
  try {
    return FirstMonospacedFace({kFontPath}, stderr);
  } catch (const std::runtime_error&) {
    // Fontconfig is asked only where Debian's path holds no font to use.
  }
  try {
    return FirstMonospacedFace(FontconfigMatches(), stderr);
  } catch (const std::runtime_error& error) {
    return std::string("neither ") + kFontPath + " nor a font from fontconfig can be used: " + error.what();
  }
}

}  // namespace

std::unique_ptr<const PdfFace> FirstMonospacedFace(const std::vector<std::string>& paths, std::FILE* refusals) {
  for (const std::string& path : paths) {
    std::optional<std::string> bytes = BytesOf(path);
    if (!bytes) continue;
    try {
      return std::make_unique<const PdfFace>(std::move(*bytes));
    } catch (const std::runtime_error& error) {
      std::fprintf(refusals, "%s: not using the font %s: %s\n", program_invocation_short_name, path.c_str(),
                   error.what());
    }
  }
  throw std::runtime_error("no monospaced TrueType font");
}

// Opened once, for every PDF the process makes.
const PdfFace& MonospaceFace() {
  static const auto face = OpenFace();
  if (const auto* why = std::get_if<std::string>(&face)) throw std::runtime_error(*why);
  return *std::get<std::unique_ptr<const PdfFace>>(face);
}

}  // namespace quorvane
