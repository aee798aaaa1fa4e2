#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quorvane {

// A font's big-endian numbers, read from its tables; a read past a table's end throws
// std::runtime_error.
inline std::uint16_t U16(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) throw std::runtime_error("the font's tables are cut short");
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

inline std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16(bytes, at)) << 16 | U16(bytes, at + 2);
}

inline int S16(std::string_view bytes, std::size_t at) { return static_cast<std::int16_t>(U16(bytes, at)); }

}  // namespace quorvane
