#include "pdf/true_type_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quorvane {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::string FontBytes() {
  std::ifstream file(kFontPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// FreeType's reading of the same file, to hold the reader to.
class FreeTypeFace {
 public:
  FreeTypeFace() {
    FT_Init_FreeType(&library_);
    if (FT_New_Face(library_, kFontPath, 0, &face_) != 0) face_ = nullptr;
  }
  ~FreeTypeFace() { FT_Done_FreeType(library_); }
  FT_Face get() const { return face_; }
  std::string Table(const char* tag) const {
    const FT_ULong table_tag = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong size = 0;
    if (FT_Load_Sfnt_Table(face_, table_tag, 0, nullptr, &size) != 0) return "";
    std::string bytes(size, '\0');
    FT_Load_Sfnt_Table(face_, table_tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &size);
    return bytes;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

TEST(TrueTypeFontTest, GlyphsTablesNameAndPitchAreFreeTypesReading) {
  const FreeTypeFace freetype;
  ASSERT_NE(freetype.get(), nullptr);
  const TrueTypeFont font(FontBytes());
  // ASCII, Latin-1, box drawing and shades from code page 437, beyond the BMP, and none.
  for (const char32_t character : {U'\0', U' ', U'A', U'x', U'~', U'Ä', U'²', U'½', U'░', U'╔', U'■', U'√',
                                   U'\xfffd', U'\x1d400', U'\x10ffff'}) {
    SCOPED_TRACE(static_cast<unsigned>(character));
    EXPECT_EQ(font.GlyphOf(character), FT_Get_Char_Index(freetype.get(), character));
  }
  for (char32_t character = 0; character < 0x3000; ++character) {
    ASSERT_EQ(font.GlyphOf(character), FT_Get_Char_Index(freetype.get(), character)) << static_cast<unsigned>(character);
  }
  for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep", "cmap"}) {
    EXPECT_EQ(font.Table(tag), freetype.Table(tag)) << tag;
  }
  EXPECT_TRUE(font.Table("CFF ").empty());
  EXPECT_EQ(font.PostScriptName(), FT_Get_Postscript_Name(freetype.get()));
  EXPECT_EQ(font.fixed_pitch(), FT_IS_FIXED_WIDTH(freetype.get()) != 0);
  EXPECT_EQ(font.Tables()("glyf", 100, 20), freetype.Table("glyf").substr(100, 20));
  EXPECT_EQ(font.Tables()("head", 50, 1000), freetype.Table("head").substr(50)) << "the rest of a shorter table";
}

TEST(TrueTypeFontTest, BytesThatAreNoWholeTrueTypeFontAreRefused) {
  const std::string whole = FontBytes();
  std::string no_cmap = whole;
  no_cmap.replace(no_cmap.find("cmap"), 4, "cmaq");
  std::string table_past_the_end = whole;
  table_past_the_end[12 + 8] = '\x7f';  // the first table's offset
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"garbage", std::string(4096, '\x5a')},
      {"an OpenType font with CFF outlines", "OTTO" + whole.substr(4)},
      {"the table directory cut short", whole.substr(0, 100)},
      {"the tables cut short", whole.substr(0, whole.size() / 2)},
      {"a table past the end", table_past_the_end},
      {"no cmap", no_cmap},
  };
  for (const auto& refused : cases) {
    EXPECT_THROW(TrueTypeFont{refused.bytes}, std::runtime_error) << refused.what;
  }
}

}  // namespace
}  // namespace quorvane
