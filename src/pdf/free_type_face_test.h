#pragma once

// FreeType's reading of the font, which the tests hold the project's own font code to.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvane {

inline constexpr char kTestFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// A second face, from fonts-liberation: its cmap has format 4 only, DejaVu Sans Mono's 12.
inline constexpr char kSecondFontPath[] = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";
// Not monospaced.
inline constexpr char kProportionalFontPath[] = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

inline std::string FontBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string TestFontBytes() { return FontBytes(kTestFontPath); }

// A face opened by FreeType from the test font's file or from bytes in memory.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& bytes = "") : bytes_(bytes) {
    FT_Init_FreeType(&library_);
    const FT_Error error = bytes_.empty() ? FT_New_Face(library_, kTestFontPath, 0, &face_)
                                          : FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                                               static_cast<FT_Long>(bytes_.size()), 0, &face_);
    if (error != 0) face_ = nullptr;
  }
  ~FreeTypeFace() { FT_Done_FreeType(library_); }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  FT_Face get() const { return face_; }
  unsigned GlyphOf(char32_t character) const { return FT_Get_Char_Index(face_, character); }

  // The table named by its four-letter tag, or nothing where the face has none.
  std::string Table(const char* tag) const {
    const FT_ULong table_tag = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong size = 0;
    if (FT_Load_Sfnt_Table(face_, table_tag, 0, nullptr, &size) != 0) return "";
    std::string table(size, '\0');
    FT_Load_Sfnt_Table(face_, table_tag, 0, reinterpret_cast<FT_Byte*>(table.data()), &size);
    return table;
  }

  // What FreeType draws for a glyph, in font units: its points, contour ends and advance.
  struct Drawn {
    std::vector<FT_Vector> points;
    std::vector<short> contour_ends;
    FT_Pos advance;
    bool operator==(const Drawn& other) const {
      if (points.size() != other.points.size() || contour_ends != other.contour_ends || advance != other.advance) return false;
      for (std::size_t at = 0; at < points.size(); ++at) {
        if (points[at].x != other.points[at].x || points[at].y != other.points[at].y) return false;
      }
      return true;
    }
  };
  Drawn Draw(unsigned glyph) const {
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return {};
    const FT_Outline& outline = face_->glyph->outline;
    return {{outline.points, outline.points + outline.n_points},
            {outline.contours, outline.contours + outline.n_contours},
            face_->glyph->metrics.horiAdvance};
  }
  bool IsComposite(unsigned glyph) const {
    return FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) == 0 &&
           face_->glyph->format == FT_GLYPH_FORMAT_COMPOSITE;
  }

 private:
  std::string bytes_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace quorvane
