/*
 * Makes text from outside fit to print within a message on a terminal. QuotedForMessage picks one
 * line and drops its control characters, while QuotedSetting and QuotedPath show them as escapes.
 * All rest on IsControlAt, which sees a C1 control as a pair of bytes, so a loop that meets one
 * has to step over two. Lengths are counted in bytes, and CutToFit then mends the end where a
 * UTF-8 character may have been split.
 */
#include "terminal/outside_text.h"

#include <algorithm>
#include <cstdio>

namespace quorvane {
namespace {

constexpr std::size_t kLongestQuote = 200;

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// C1 controls in UTF-8 (U+0080 to U+009F) act on terminals as ESC sequences do.
bool IsControlAt(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  return IsControl(byte) ||
         (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0);
}

// `text` cut to fit, at a character's start, never inside one, with "..." for the rest.
void CutToFit(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // A lead byte now at the end has lost its continuation bytes, to the loop above or to the length
  // limit: 199 letters and the first byte of a two-byte character become 199 letters.
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
}

std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\v':
      return "\\v";
    case '\f':
      return "\\f";
    case '\r':
      return "\\r";
    case '\\':
      return "\\\\";
    case '\'':
      return "\\'";
    default:
      break;
  }
  char octal[5];
  // Three digits every time, so that a digit after the escape is not read as part of it: byte 0x9B
  // before "2J" gives \2332J. Backslash, digits and closing null fill all five bytes.
  std::snprintf(octal, sizeof octal, "\\%03o", byte);
  return octal;
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
  // The last line that holds anything but blanks and control characters.
  std::string_view line;
  for (std::size_t end = text.size(); end > 0 && line.empty();) {
    const std::size_t start = text.find_last_of("\r\n", end - 1);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view candidate = text.substr(from, end - from);
    if (std::any_of(candidate.begin(), candidate.end(), [](char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7F; })) {
      line = candidate;
    }
    if (start == std::string_view::npos) break;
    // The next search starts before this break, so "\r\n" gives an empty candidate between its two
    // bytes, passed over like a blank line.
    end = start;
  }
  std::string quoted;
  for (std::size_t at = 0; at < line.size() && quoted.size() < kLongestQuote; ++at) {
    if (IsControlAt(line, at)) {
      if (!IsControl(static_cast<unsigned char>(line[at]))) ++at;
      continue;
    }
    quoted += line[at];
  }
  if (quoted.size() < line.size() && quoted.size() >= kLongestQuote) {
    CutToFit(quoted);
    quoted += "...";
  }
  return quoted;
}

namespace {

bool HoldsControls(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsControlAt(text, at)) return true;
  }
  return false;
}

std::string InShellEscapes(std::string_view setting, std::size_t longest) {
  std::string quoted = "$'";
  std::size_t at = 0;
  for (; at < setting.size() && quoted.size() < longest; ++at) {
    const auto byte = static_cast<unsigned char>(setting[at]);
    if (IsControlAt(setting, at)) {
      quoted += Escaped(byte);
      if (!IsControl(byte)) quoted += Escaped(static_cast<unsigned char>(setting[++at]));
    } else if (byte == '\\' || byte == '\'') {
      quoted += Escaped(byte);
    } else {
      quoted += static_cast<char>(byte);
    }
  }
  // Reaching the end means nothing was left out, even if the last escape went past `longest`. The
  // limit is tested only between steps, so no escape is cut in two.
  if (at == setting.size()) return quoted + "'";
  CutToFit(quoted);
  return quoted + "'...";
}

}  // namespace

std::string QuotedSetting(std::string_view setting) {
  return HoldsControls(setting) ? InShellEscapes(setting, kLongestQuote) : QuotedForMessage(setting);
}

std::string QuotedPath(std::string_view path) {
  return HoldsControls(path) ? InShellEscapes(path, std::string::npos) : std::string(path);
}

}  // namespace quorvane
