/*
 * Checks TrueTypeSubset against FreeType, which opens both the whole test font and the file the
 * subset makes, and must draw the same points, contours and advances from each. The second test
 * wraps the font's table reader to hide or damage one table at a time and expects
 * std::runtime_error.
 */
#include "pdf/font_subset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/free_type_face_test.h"
#include "pdf/true_type_font.h"

namespace quorvane {
namespace {

TEST(TrueTypeSubsetTest, TheSubsetDrawsEachUsedGlyphAsTheFontDoesComponentsOfCompositesIncluded) {
  const FreeTypeFace font;
  // FreeTypeFace leaves a null face when opening fails, and the calls below would go on to use it.
  ASSERT_NE(font.get(), nullptr);
  // Capitals with a diaeresis are built from the letter and the accent.
  const std::u32string text = U"DATE ___/___ 1. -52x (y) = \\154 ÄÖ² ░▒ x";
  // Without a composite in the text, FontFile would have no components to add and the size check
  // below would fail.
  ASSERT_TRUE(font.IsComposite(font.GlyphOf(U'Ä')));

  const TrueTypeFont bytes(TestFontBytes());
  TrueTypeSubset subset(bytes.Tables());
  std::vector<std::uint16_t> used;
  for (const char32_t character : text) used.push_back(subset.Use(font.GlyphOf(character)));
  EXPECT_EQ(used.front(), 1);
  // The text ends in x, which first stands at index 19, after "-52".
  EXPECT_EQ(used.back(), used[text.find(U'x')]) << "the same character, the same glyph";
  // Taken before FontFile, which appends the components, so that the growth can be seen
  // afterwards.
  const std::size_t used_directly = subset.size();
  EXPECT_EQ(subset.Use(0), 0);
  EXPECT_EQ(subset.Use(1'000'000), 0) << "a glyph the font does not have is .notdef";

  const FreeTypeFace cut(subset.FontFile());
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
  const FreeTypeFace font;
  ASSERT_NE(font.get(), nullptr);
  const TrueTypeFont bytes(TestFontBytes());
  const TrueTypeSubset::TableReader tables = bytes.Tables();
  // Outlines in another format (CFF) come without glyf and loca.
  EXPECT_THROW(TrueTypeSubset([&](const char* tag, std::size_t offset, std::size_t length) {
                 return std::string(tag) == "glyf" ? std::string() : tables(tag, offset, length);
               }),
               std::runtime_error);
  // Offsets that go backwards.
  EXPECT_THROW(TrueTypeSubset([&](const char* tag, std::size_t offset, std::size_t length) {
                 std::string table = tables(tag, offset, length);
                 // With four-byte big-endian offsets, byte 9 is the second byte of the third
                 // entry, so 0xff makes that offset at least 0xff0000, beyond those after it.
                 if (std::string(tag) == "loca") table[9] = '\xff';
                 return table;
               }),
               std::runtime_error);
  // A glyf table that ends before the outline its offsets point to.
  TrueTypeSubset cut_short([&](const char* tag, std::size_t offset, std::size_t length) {
    std::string table = tables(tag, offset, length);
    // A read from offset 0 stays whole. The constructor has to succeed here, as it stands outside
    // EXPECT_THROW; the error is expected from FontFile, which reads the outlines.
    if (std::string(tag) == "glyf" && offset > 0) table.pop_back();
    return table;
  });
  cut_short.Use(font.GlyphOf(U'x'));
  EXPECT_THROW(cut_short.FontFile(), std::runtime_error);
}

}  // namespace
}  // namespace quorvane
