/*
 * Reads a TrueType font held in memory. The constructor checks the signature, records the table
 * directory with each range checked, and settles on one cmap subtable; the queries then find
 * tables by tag and read numbers out of them. Tables and the chosen cmap are views into the font's
 * own byte string, so they live no longer than the font. Both glyph searches are binary and rely
 * on the cmap's groups or segments being sorted by character.
 */
#include "pdf/true_type_font.h"

#include <algorithm>
#include <stdexcept>

#include "pdf/font_numbers.h"

namespace quorvane {
namespace {

[[noreturn]] void CutShort() { throw std::runtime_error("the font's tables are cut short"); }

// Packs four characters with the first in the highest byte, so that the result can be compared
// with a tag read by U32. A short tag is padded with spaces: "cvt" gives the same value as "cvt ".
std::uint32_t TagOf(std::string_view tag) {
  std::uint32_t value = 0;
  for (std::size_t at = 0; at < 4; ++at) value = value << 8 | static_cast<unsigned char>(at < tag.size() ? tag[at] : ' ');
  return value;
}

// `length` bytes from `at`, which must lie inside `bytes`.
std::string_view Within(std::string_view bytes, std::size_t at, std::size_t length) {
  // The subtraction is made only once `at` is known to fit, so it cannot wrap, as the sum `at +
  // length` could.
  if (at > bytes.size() || bytes.size() - at < length) CutShort();
  return bytes.substr(at, length);
}

// A subtable's own length, from its header.
std::string_view Subtable(std::string_view cmap, std::size_t at, std::uint16_t format) {
  // Format 12 keeps a 32-bit length after a reserved field, format 4 a 16-bit one right after the
  // format number.
  const std::size_t length = format == 12 ? U32(cmap, at + 4) : U16(cmap, at + 2);
  return Within(cmap, at, length);
}

// Binary search over 12-byte groups (first character, last character, first glyph) that follow a
// 16-byte header. In a group from 0x41 to 0x5a that starts at glyph 36, character 0x43 gives 36 +
// 2 = 38.
std::uint32_t Format12Glyph(std::string_view table, char32_t character) {
  std::size_t low = 0, high = U32(table, 12);
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    const std::size_t group = 16 + 12 * middle;
    const std::uint32_t first = U32(table, group), last = U32(table, group + 4);
    if (character < first) high = middle;
    else if (character > last) low = middle + 1;
    else return U32(table, group + 8) + (character - first);
  }
  return 0;
}

std::uint32_t Format4Glyph(std::string_view table, char32_t character) {
  // Format 4 holds 16-bit codes, so a character beyond them has no glyph here.
  if (character > 0xffff) return 0;
  const std::size_t segments = U16(table, 6) / 2;
  // Four parallel arrays of 16-bit values follow the 14-byte header, with one padding word between
  // ends and starts. With 3 segments they begin at 14, 22, 28 and 34.
  const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                    ranges = deltas + 2 * segments;
  // The first segment whose end is at or past the character.
  std::size_t low = 0, high = segments;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (U16(table, ends + 2 * middle) < character) low = middle + 1;
    else high = middle;
  }
  if (low == segments) return 0;
  const std::uint16_t start = U16(table, starts + 2 * low);
  // The character lies in the gap before the segment found.
  if (character < start) return 0;
  const std::uint16_t delta = U16(table, deltas + 2 * low), range = U16(table, ranges + 2 * low);
  // The sum is taken modulo 65536, so a delta can shift downwards: 0x41 with delta 0xffe3 gives
  // glyph 0x24.
  if (range == 0) return (character + delta) & 0xffff;
  // The range offset counts bytes from its own place in the array, not from the start of the
  // table, so that place is added back.
  const std::uint16_t glyph = U16(table, ranges + 2 * low + range + 2 * (character - start));
  // A zero entry means no glyph, and must stay 0 instead of being shifted by the delta.
  return glyph == 0 ? 0 : (glyph + delta) & 0xffff;
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view file = bytes_;
  if (file.size() < 12 || (U32(file, 0) != 0x00010000 && U32(file, 0) != TagOf("true"))) {
    throw std::runtime_error("not a TrueType font");
  }
  const std::size_t count = U16(file, 4);
  for (std::size_t at = 0; at < count; ++at) {
    const std::size_t entry = 12 + 16 * at;
    const Entry table{U32(file, entry), U32(file, entry + 8), U32(file, entry + 12)};
    // Called for its check alone, so that Table can later take the range as it stands.
    Within(file, table.offset, table.length);
    tables_.push_back(table);
  }
  // Unicode subtables, last first: a full-repertoire one (3,10 or 0,4), else any.
  const std::string_view cmap = Table("cmap");
  const std::size_t subtables = U16(cmap, 2);
  // The first pass takes only full-repertoire subtables, the second any Unicode one; once cmap_ is
  // set, neither looks further. With (3,10) and (3,1) both present in a format read here, (3,10)
  // wins wherever it stands.
  for (const bool full_repertoire_only : {true, false}) {
    // Testing before decrementing lets the body see the unsigned index run from the last subtable
    // down to 0.
    for (std::size_t at = subtables; at-- > 0 && cmap_.empty();) {
      const std::uint16_t platform = U16(cmap, 4 + 8 * at), encoding = U16(cmap, 6 + 8 * at);
      const std::size_t offset = U32(cmap, 8 + 8 * at);
      const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
      const bool full = (platform == 3 && encoding == 10) || (platform == 0 && encoding == 4);
      const std::uint16_t format = U16(cmap, offset);
      if (!unicode || (full_repertoire_only && !full) || (format != 4 && format != 12)) continue;
      cmap_ = Subtable(cmap, offset, format);
      cmap_format_ = format;
    }
  }
  if (cmap_.empty()) throw std::runtime_error("the font has no Unicode cmap");
}

// When the directory lists a tag twice, the first entry wins.
std::string_view TrueTypeFont::Table(std::string_view tag) const {
  const std::uint32_t wanted = TagOf(tag);
  for (const Entry& table : tables_) {
    if (table.tag == wanted) return std::string_view(bytes_).substr(table.offset, table.length);
  }
  return {};
}

std::uint32_t TrueTypeFont::GlyphOf(char32_t character) const {
  // The constructor accepts only formats 4 and 12, so what is not 12 is 4.
  return cmap_format_ == 12 ? Format12Glyph(cmap_, character) : Format4Glyph(cmap_, character);
}

// Windows' name (UTF-16, its ASCII kept) before the Mac's, as FreeType reads it.
std::string TrueTypeFont::PostScriptName() const {
  const std::string_view names = Table("name");
  if (names.empty()) return "";
  const std::size_t count = U16(names, 2), strings = U16(names, 4);
  std::string windows, mac;
  for (std::size_t at = 0; at < count; ++at) {
    const std::size_t record = 6 + 12 * at;
    const std::uint16_t platform = U16(names, record), encoding = U16(names, record + 2);
    // Other names are passed over before their text is located, so their ranges are not checked.
    if (U16(names, record + 6) != 6) continue;
    const std::string_view text = Within(names, strings + U16(names, record + 10), U16(names, record + 8));
    if (platform == 3 && (encoding == 0 || encoding == 1) && windows.empty()) {
      // A zero high byte with a low byte under 0x80 is ASCII. Other units are dropped, and so is
      // an odd last byte.
      for (std::size_t unit = 0; unit + 1 < text.size(); unit += 2) {
        if (text[unit] == '\0' && static_cast<unsigned char>(text[unit + 1]) < 0x80) windows.push_back(text[unit + 1]);
      }
    } else if (platform == 1 && encoding == 0 && mac.empty()) {
      mac = text;
    }
  }
  return windows.empty() ? mac : windows;
}

int TrueTypeFont::AdvanceOf(std::uint32_t glyph) const {
  const std::string_view hmtx = Table("hmtx");
  // Glyphs past the last long metric share its advance: with 3 long metrics, glyph 10 reads the
  // entry at byte 8. A count of 0 is raised to 1, since subtracting 1 from it would wrap.
  const std::size_t long_metrics = std::max<std::size_t>(U16(Table("hhea"), 34), 1);
  return U16(hmtx, 4 * std::min<std::size_t>(glyph, long_metrics - 1));
}

bool TrueTypeFont::fixed_pitch() const {
  const std::string_view post = Table("post");
  // A table too short to hold the field counts as not monospaced.
  return post.size() >= 16 && U32(post, 12) != 0;
}

// A read that runs past the table's end gets the bytes there are, not an exception: 1000 bytes
// from offset 50 of a 54-byte table come back as 4.
TrueTypeSubset::TableReader TrueTypeFont::Tables() const {
  return [this](const char* tag, std::size_t offset, std::size_t length) {
    const std::string_view table = Table(tag);
    if (offset >= table.size()) return std::string();
    return std::string(table.substr(offset, std::min(length, table.size() - offset)));
  };
}

}  // namespace quorvane
