#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The program's texts are code page 437 bytes; terminals speak Unicode.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that draws `code_point`, if code page 437 has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// Unicode text as UTF-8 bytes.
std::string Utf8(std::u32string_view text);
// Code page 437 text as UTF-8 bytes, for messages that quote it.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace quorvane
