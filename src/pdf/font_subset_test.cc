#include "pdf/font_subset.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/true_type_font.h"

namespace quorvane {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::string FontBytes() {
  std::ifstream file(kFontPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A face opened by FreeType from a file or from bytes in memory, closed at the end.
class Face {
 public:
  explicit Face(const std::string& bytes = "") : bytes_(bytes) {
    FT_Init_FreeType(&library_);
    const FT_Error error = bytes_.empty() ? FT_New_Face(library_, kFontPath, 0, &face_)
                                          : FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                                               static_cast<FT_Long>(bytes_.size()), 0, &face_);
    if (error != 0) face_ = nullptr;
  }
  ~Face() { FT_Done_FreeType(library_); }

  FT_Face get() const { return face_; }
  unsigned GlyphOf(char32_t character) const { return FT_Get_Char_Index(face_, character); }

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

TEST(TrueTypeSubsetTest, TheSubsetDrawsEachUsedGlyphAsTheFontDoesComponentsOfCompositesIncluded) {
  const Face font;
  ASSERT_NE(font.get(), nullptr);
  // Capitals with a diaeresis are built from the letter and the accent.
  const std::u32string text = U"DATE ___/___ 1. -52x (y) = \\154 ÄÖ² ░▒ x";
  ASSERT_TRUE(font.IsComposite(font.GlyphOf(U'Ä')));

  const TrueTypeFont bytes(FontBytes());
  TrueTypeSubset subset(bytes.Tables());
  std::vector<std::uint16_t> used;
  for (const char32_t character : text) used.push_back(subset.Use(font.GlyphOf(character)));
  EXPECT_EQ(used.front(), 1);
  EXPECT_EQ(used.back(), used[text.find(U'x')]) << "the same character, the same glyph";
  const std::size_t used_directly = subset.size();
  EXPECT_EQ(subset.Use(0), 0);
  EXPECT_EQ(subset.Use(1'000'000), 0) << "a glyph the font does not have is .notdef";

  const Face cut(subset.FontFile());
  ASSERT_NE(cut.get(), nullptr) << "FreeType opens the subset";
  EXPECT_GT(subset.size(), used_directly) << "the letters and accents of the composites";
  EXPECT_EQ(static_cast<std::size_t>(cut.get()->num_glyphs), subset.size());
  EXPECT_EQ(cut.get()->units_per_EM, subset.units_per_em());
  for (std::size_t at = 0; at < text.size(); ++at) {
    SCOPED_TRACE(static_cast<unsigned>(text[at]));
    EXPECT_TRUE(cut.Draw(used[at]) == font.Draw(font.GlyphOf(text[at])));
    EXPECT_EQ(subset.Advance(used[at]), font.Draw(font.GlyphOf(text[at])).advance);
  }
  EXPECT_TRUE(cut.Draw(0) == font.Draw(0)) << ".notdef";
}

TEST(TrueTypeSubsetTest, AFontWithoutOutlinesOrWithDamagedGlyphOffsetsIsRefused) {
  const Face font;
  ASSERT_NE(font.get(), nullptr);
  const TrueTypeFont bytes(FontBytes());
  const TrueTypeSubset::TableReader tables = bytes.Tables();
  // Outlines in another format (CFF) come without glyf and loca.
  EXPECT_THROW(TrueTypeSubset([&](const char* tag, std::size_t offset, std::size_t length) {
                 return std::string(tag) == "glyf" ? std::string() : tables(tag, offset, length);
               }),
               std::runtime_error);
  // Offsets that go backwards.
  EXPECT_THROW(TrueTypeSubset([&](const char* tag, std::size_t offset, std::size_t length) {
                 std::string table = tables(tag, offset, length);
                 if (std::string(tag) == "loca") table[9] = '\xff';
                 return table;
               }),
               std::runtime_error);
  // A glyf table that ends before the outline its offsets point to.
  TrueTypeSubset cut_short([&](const char* tag, std::size_t offset, std::size_t length) {
    std::string table = tables(tag, offset, length);
    if (std::string(tag) == "glyf" && offset > 0) table.pop_back();
    return table;
  });
  cut_short.Use(font.GlyphOf(U'x'));
  EXPECT_THROW(cut_short.FontFile(), std::runtime_error);
}

}  // namespace
}  // namespace quorvane
