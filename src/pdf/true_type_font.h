#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/font_subset.h"

namespace quorvane {

// A TrueType font read from its file's bytes: its tables by tag, the glyph of a character
// from its Unicode cmap (format 12, else format 4, chosen as FreeType chooses), its
// PostScript name and whether it is monospaced. The same reader serves every edition.
class TrueTypeFont {
 public:
  // Throws std::runtime_error when the bytes are not a TrueType font with a Unicode cmap,
  // or its table directory points past its end.
  explicit TrueTypeFont(std::string bytes);
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // The table `tag`, such as "glyf"; empty when the font has none.
  std::string_view Table(std::string_view tag) const;
  // The font's glyph for `character`, 0 (.notdef) when it has none.
  std::uint32_t GlyphOf(char32_t character) const;
  // The name table's PostScript name (ID 6), as ASCII; empty when it has none.
  std::string PostScriptName() const;
  // The advance of the font's glyph `glyph`, in units of its em square.
  int AdvanceOf(std::uint32_t glyph) const;
  // As the post table's isFixedPitch says.
  bool fixed_pitch() const;
  // The tables for a subset; the font must outlive the reader.
  TrueTypeSubset::TableReader Tables() const;

 private:
  struct Entry {
    std::uint32_t tag, offset, length;
  };
  std::string bytes_;
  std::vector<Entry> tables_;
  std::string_view cmap_;  // the chosen subtable
  std::uint16_t cmap_format_ = 0;
};

}  // namespace quorvane
