/*
 * Checks the font reader against FreeType, which serves as the reference, and checks that unusable
 * bytes are refused. The first test gives the same bytes of three fonts to both readers and
 * compares their answers. The second gives the constructor damaged copies of a whole font, besides
 * empty and meaningless bytes, and expects an exception for each.
 */
#include "pdf/true_type_font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "pdf/free_type_face_test.h"

namespace quorvane {
namespace {

// DejaVu Sans Mono's cmap is read by its format 12 table, the others' by format 4.
TEST(TrueTypeFontTest, GlyphsAdvancesTablesNameAndPitchAreFreeTypesReading) {
  for (const char* path : {kTestFontPath, kSecondFontPath, kProportionalFontPath}) {
    SCOPED_TRACE(path);
    const std::string bytes = FontBytes(path);
    const FreeTypeFace freetype(bytes);
    ASSERT_NE(freetype.get(), nullptr);
    const TrueTypeFont font(bytes);
    // ASCII, Latin-1, box drawing and shades from code page 437, beyond the BMP, and none.
    for (const char32_t character : {U'\0', U' ', U'A', U'x', U'~', U'Ä', U'²', U'½', U'░', U'╔', U'■', U'√',
                                     U'\xfffd', U'\x1d400', U'\x10ffff'}) {
      SCOPED_TRACE(static_cast<unsigned>(character));
      EXPECT_EQ(font.GlyphOf(character), FT_Get_Char_Index(freetype.get(), character));
    }
    // An unbroken run of characters also crosses the edges of the cmap's segments and the gaps
    // between them. ASSERT ends the test at the first difference instead of reporting thousands.
    for (char32_t character = 0; character < 0x3000; ++character) {
      ASSERT_EQ(font.GlyphOf(character), FT_Get_Char_Index(freetype.get(), character))
          << static_cast<unsigned>(character);
    }
    // One glyph in seven is compared: 0, 7, 14 and so on.
    for (unsigned glyph = 0; glyph < static_cast<unsigned>(freetype.get()->num_glyphs); glyph += 7) {
      ASSERT_EQ(font.AdvanceOf(glyph), freetype.Draw(glyph).advance) << "glyph " << glyph;
    }
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep", "cmap"}) {
      EXPECT_EQ(font.Table(tag), freetype.Table(tag)) << tag;
    }
    EXPECT_TRUE(font.Table("CFF ").empty());
    EXPECT_EQ(font.PostScriptName(), FT_Get_Postscript_Name(freetype.get()));
    EXPECT_EQ(font.fixed_pitch(), FT_IS_FIXED_WIDTH(freetype.get()) != 0);
    EXPECT_EQ(font.Tables()("glyf", 100, 20), freetype.Table("glyf").substr(100, 20));
    // The length reaches past the table's end, so the reader has to shorten it.
    EXPECT_EQ(font.Tables()("head", 50, 1000), freetype.Table("head").substr(50)) << "the rest of a shorter table";
  }
}

TEST(TrueTypeFontTest, BytesThatAreNoWholeTrueTypeFontAreRefused) {
  const std::string whole = TestFontBytes();
  std::string no_cmap = whole;
  // The new tag is as long as the old one, so every offset in the file still holds.
  no_cmap.replace(no_cmap.find("cmap"), 4, "cmaq");
  std::string table_past_the_end = whole;
  // Byte 20 is the highest byte of that offset: a 12-byte header, then the entry's tag and
  // checksum of 4 bytes each. The offset becomes at least 0x7f000000.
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
