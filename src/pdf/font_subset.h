#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// A TrueType font cut down to the glyphs a document uses, for embedding in a PDF: the
// used glyphs are renumbered from 1 in the order they are first used (0 stays .notdef),
// and the glyphs their composites are built from follow at the end. Only what a PDF
// reader needs to draw them is kept: the outlines, their metrics and the hinting
// programs (glyf, loca, hmtx, head, hhea, maxp, cvt, fpgm, prep).
class TrueTypeSubset {
 public:
  // `length` bytes from `offset` of the font's table `tag`, such as "glyf", or the rest
  // of it for kRest; fewer when the table is shorter, and none when the font has none.
  using TableReader = std::function<std::string(const char* tag, std::size_t offset, std::size_t length)>;
  static constexpr std::size_t kRest = static_cast<std::size_t>(-1);

  // Throws std::runtime_error when the font has no TrueType outlines.
  explicit TrueTypeSubset(const TableReader& read_table);

  // The subset's glyph for the font's glyph `glyph`, added when it is first used. A
  // glyph the font does not have is .notdef.
  std::uint16_t Use(std::uint32_t glyph);
  // Glyphs used so far, .notdef included.
  std::size_t size() const { return used_.size(); }
  // A glyph's advance, in units of the em square.
  int Advance(std::uint16_t subset_glyph) const;
  int units_per_em() const { return units_per_em_; }
  // The font's bounding box of all glyphs, ascender and descender, in the same units.
  struct Metrics {
    int x_min, y_min, x_max, y_max;
    int ascender, descender;
  };
  const Metrics& metrics() const { return metrics_; }

  // The subset as a TrueType font file. The glyphs that composites are built from are
  // added first, so size() may grow.
  std::string FontFile();

 private:
  const std::string& GlyphData(std::size_t subset_glyph);
  void AddComponents();
  std::string GlyphTable(std::vector<std::uint32_t>& offsets);

  TableReader read_table_;  // the outlines are read only for the glyphs used
  std::string head_, hhea_, maxp_, hmtx_, cvt_, fpgm_, prep_;
  std::vector<std::uint32_t> loca_;  // the font's glyph offsets, numGlyphs + 1 of them
  std::size_t long_metrics_ = 0;    // hhea's numberOfHMetrics
  int units_per_em_ = 0;
  Metrics metrics_{};
  std::vector<std::uint32_t> used_;       // the font's glyph of each subset glyph
  std::vector<std::string> outlines_;     // their glyph data, read when the file is made
  std::vector<std::uint16_t> subset_of_;  // by the font's glyph; 0 when unused
};

}  // namespace quorvane
