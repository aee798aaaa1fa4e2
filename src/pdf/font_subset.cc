/*
 * Builds a smaller TrueType font from the glyphs asked for, renumbered in the order of first use.
 * The constructor reads and checks the tables, Use hands out the new numbers, and FontFile adds
 * the parts of composite glyphs and assembles the file. used_ leads from new numbers to the font's
 * own and subset_of_ leads back, so the two must change together.
 */
#include "pdf/font_subset.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "pdf/font_numbers.h"

namespace quorvane {
namespace {

void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<char>(value >> 8 & 0xff);
  bytes[at + 1] = static_cast<char>(value & 0xff);
}

void Append16(std::string& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<char>(value >> 8 & 0xff));
  bytes.push_back(static_cast<char>(value & 0xff));
}

void Append32(std::string& bytes, std::uint32_t value) {
  Append16(bytes, value >> 16);
  Append16(bytes, value & 0xffff);
}

// Adds up big-endian 32-bit words, wrapping on overflow. Missing bytes at the end count as zero,
// so padding does not change the sum: a lone byte 01 counts as 0x01000000.
std::uint32_t Checksum(std::string_view table) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < table.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t byte = 0; byte < 4; ++byte) {
      word = word << 8 | (at + byte < table.size() ? static_cast<unsigned char>(table[at + byte]) : 0u);
    }
    sum += word;
  }
  return sum;
}

// Component records of a composite glyph (numberOfContours < 0).
constexpr std::uint16_t kArgsAreWords = 0x0001, kHaveScale = 0x0008, kMoreComponents = 0x0020,
                        kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080;

// Calls `visit` with the offset of each component's glyph index in `glyph`.
template <typename Visit>
void ForEachComponent(std::string_view glyph, Visit visit) {
  // An outline starts with 10 bytes of contour count and bounding box. Blank glyphs have no data
  // at all.
  if (glyph.size() < 10 || S16(glyph, 0) >= 0) return;
  for (std::size_t at = 10;;) {
    const std::uint16_t flags = U16(glyph, at);
    visit(at + 2);
    // Flags and index take 4 bytes, then come the arguments and an optional scale: word arguments
    // with an x and y scale make 4 + 4 + 4 = 12.
    at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHaveScale) at += 2;
    else if (flags & kHaveXYScale) at += 4;
    else if (flags & kHaveTwoByTwo) at += 8;
    if (!(flags & kMoreComponents)) return;
  }
}

}  // namespace

TrueTypeSubset::TrueTypeSubset(const TableReader& read_table)
    : read_table_(read_table),
      head_(read_table("head", 0, kRest)),
      hhea_(read_table("hhea", 0, kRest)),
      maxp_(read_table("maxp", 0, kRest)),
      hmtx_(read_table("hmtx", 0, kRest)),
      cvt_(read_table("cvt ", 0, kRest)),
      fpgm_(read_table("fpgm", 0, kRest)),
      prep_(read_table("prep", 0, kRest)) {
  const std::string loca = read_table("loca", 0, kRest);
  // One byte of glyf is enough to show that it exists. The least sizes cover the fixed offsets
  // read below.
  if (read_table("glyf", 0, 1).empty() || loca.empty() || head_.size() < 54 || hhea_.size() < 36 || maxp_.size() < 6 ||
      hmtx_.size() < 4) {
    throw std::runtime_error("the font has no TrueType outlines");
  }
  const std::size_t glyphs = U16(maxp_, 4);
  const bool long_offsets = S16(head_, 50) == 1;
  loca_.resize(glyphs + 1);
  for (std::size_t glyph = 0; glyph <= glyphs; ++glyph) {
    // The short form stores half the offset: 50 means byte 100. The extra last entry marks the end
    // of the last glyph.
    loca_[glyph] = long_offsets ? U32(loca, glyph * 4) : 2u * U16(loca, glyph * 2);
    // Offsets that never fall keep the lengths in GlyphData from wrapping around.
    if (glyph > 0 && loca_[glyph] < loca_[glyph - 1]) {
      throw std::runtime_error("the font's glyph offsets are damaged");
    }
  }
  // Glyphs past the full metrics share the last one's advance. The clamp keeps the count within
  // hmtx: 300 claimed in a table of 400 bytes becomes 100.
  long_metrics_ = std::clamp<std::size_t>(U16(hhea_, 34), 1, hmtx_.size() / 4);
  units_per_em_ = U16(head_, 18);
  metrics_ = {S16(head_, 36), S16(head_, 38), S16(head_, 40), S16(head_, 42), S16(hhea_, 4), S16(hhea_, 6)};
  subset_of_.assign(glyphs, 0);
  // Glyph 0 always comes first, which leaves 0 in subset_of_ free to mean "not used yet" for the
  // others.
  used_.push_back(0);
}

// Using glyphs 40, 7 and 40 gives 1, 2 and 1. A glyph the font lacks gives 0.
std::uint16_t TrueTypeSubset::Use(std::uint32_t glyph) {
  if (glyph == 0 || glyph >= subset_of_.size()) return 0;
  if (subset_of_[glyph] == 0) {
    subset_of_[glyph] = static_cast<std::uint16_t>(used_.size());
    used_.push_back(glyph);
  }
  return subset_of_[glyph];
}

int TrueTypeSubset::Advance(std::uint16_t subset_glyph) const {
  return U16(hmtx_, std::min<std::size_t>(used_.at(subset_glyph), long_metrics_ - 1) * 4);
}

// The reference holds only until a later call enlarges outlines_; both callers take a copy.
const std::string& TrueTypeSubset::GlyphData(std::size_t subset_glyph) {
  if (outlines_.size() <= subset_glyph) outlines_.resize(used_.size());
  std::string& data = outlines_[subset_glyph];
  const std::uint32_t glyph = used_[subset_glyph];
  const std::size_t length = loca_[glyph + 1] - loca_[glyph];
  // A differing size means not read yet. A blank glyph has length 0 and is not read.
  if (data.size() != length) {
    data = read_table_("glyf", loca_[glyph], length);
    if (data.size() != length) throw std::runtime_error("the font's glyph offsets are damaged");
  }
  return data;
}

// Grows while it runs: a component may itself be a composite.
void TrueTypeSubset::AddComponents() {
  // Goes by index because Use may move the storage of used_. Glyphs already numbered are not added
  // again, so the loop ends.
  for (std::size_t at = 0; at < used_.size(); ++at) {
    const std::string data = GlyphData(at);
    ForEachComponent(data, [&](std::size_t index) { Use(U16(data, index)); });
  }
}

std::string TrueTypeSubset::GlyphTable(std::vector<std::uint32_t>& offsets) {
  std::string table;
  for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
    offsets.push_back(static_cast<std::uint32_t>(table.size()));
    std::string data = GlyphData(glyph);
    // Components still carry the font's own numbers. AddComponents must have run, or an unnumbered
    // one would become glyph 0.
    ForEachComponent(data, [&](std::size_t index) { Put16(data, index, subset_of_.at(U16(data, index))); });
    table += data;
    table.resize((table.size() + 3) / 4 * 4, '\0');
  }
  offsets.push_back(static_cast<std::uint32_t>(table.size()));
  return table;
}

std::string TrueTypeSubset::FontFile() {
  AddComponents();
  std::vector<std::uint32_t> offsets;
  const std::string glyf = GlyphTable(offsets);
  std::string loca;
  for (const std::uint32_t offset : offsets) Append32(loca, offset);
  std::string hmtx;
  for (std::size_t glyph = 0; glyph < used_.size(); ++glyph) {
    const std::uint32_t original = used_[glyph];
    Append16(hmtx, static_cast<std::uint32_t>(Advance(static_cast<std::uint16_t>(glyph))));
    // With 100 full metrics of 4 bytes, the bearing of glyph 250 is at 400 + 150 * 2 = 700.
    const std::size_t lsb = original < long_metrics_ ? original * 4 + 2 : long_metrics_ * 4 + (original - long_metrics_) * 2;
    Append16(hmtx, lsb + 2 <= hmtx_.size() ? U16(hmtx_, lsb) : 0);
  }
  std::string head = head_, hhea = hhea_, maxp = maxp_;
  Put16(head, 8, 0);  // checkSumAdjustment, set below
  Put16(head, 10, 0);
  Put16(head, 50, 1);  // long glyph offsets
  // The new hmtx gives each glyph a full metric, so both counts are the same.
  Put16(hhea, 34, static_cast<std::uint32_t>(used_.size()));
  Put16(maxp, 4, static_cast<std::uint32_t>(used_.size()));

  // In the order of their tags, as a font's table directory wants them.
  std::vector<std::pair<const char*, const std::string*>> tables = {
      {"cvt ", &cvt_}, {"fpgm", &fpgm_}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}, {"prep", &prep_}};
  std::erase_if(tables, [](const auto& table) { return table.second->empty(); });
  // Nine tables give power 8 and log2 3, hence search fields of 128, 3 and 144 - 128 = 16.
  std::uint16_t power = 1, log2 = 0;
  while (power * 2 <= tables.size()) power *= 2, ++log2;
  std::string file;
  Append32(file, 0x00010000);
  Append16(file, static_cast<std::uint32_t>(tables.size()));
  Append16(file, power * 16u);
  Append16(file, log2);
  Append16(file, static_cast<std::uint32_t>(tables.size() * 16 - power * 16u));
  std::size_t offset = 12 + 16 * tables.size(), head_offset = 0;
  for (const auto& [tag, table] : tables) {
    file.append(tag, 4);
    Append32(file, Checksum(*table));
    Append32(file, static_cast<std::uint32_t>(offset));
    Append32(file, static_cast<std::uint32_t>(table->size()));
    if (std::string_view(tag) == "head") head_offset = offset;
    // Must round as the writing loop below does, or the directory would point beside the tables.
    offset += (table->size() + 3) / 4 * 4;
  }
  for (const auto& table : tables) {
    file += *table.second;
    file.resize((file.size() + 3) / 4 * 4, '\0');
  }
  // Summed while the field is still 0; filling in the difference makes the whole file sum to the
  // constant.
  const std::uint32_t adjustment = 0xB1B0AFBAu - Checksum(file);
  Put16(file, head_offset + 8, adjustment >> 16);
  Put16(file, head_offset + 10, adjustment & 0xffff);
  return file;
}

}  // namespace quorvane
