#include "output/spoken_math.h"

#include <cstddef>

namespace quorvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }

// The characters beyond ASCII that the sheets' mathematics prints, and their words;
// `operand` where the character ends an operand, so that a minus after it is a minus.
struct Symbol {
  std::string_view utf8;
  std::string_view words;
  bool operand;
};
constexpr Symbol kSymbols[] = {
    {"²", "squared", true},           {"³", "cubed", true},         {"±", "plus or minus", false},
    {"≈", "is approximately", false}, {"·", "times", false},        {"×", "times", false},
    {"−", "", false},                 {"√", "the square root of", false}, {"≠", "is not equal to", false},
    {"≤", "is less than or equal to", false}, {"≥", "is greater than or equal to", false},
};

const Symbol* SymbolAt(std::string_view text, std::size_t at) {
  if (static_cast<unsigned char>(text[at]) < 0x80) return nullptr;
  for (const Symbol& symbol : kSymbols) {
    if (text.substr(at, symbol.utf8.size()) == symbol.utf8) return &symbol;
  }
  return nullptr;
}

void Say(std::string& out, std::string_view words) {
  if (!out.empty()) out.push_back(' ');
  out += words;
}

}  // namespace

bool IsEquation(std::string_view text) {
  bool equals = false;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (IsLower(c)) {
      // An unknown or i stands alone; two letters in a row are a word.
      if (at + 1 < text.size() && IsLetter(text[at + 1])) return false;
      ++at;
      continue;
    }
    if (const Symbol* symbol = SymbolAt(text, at)) {
      equals |= symbol->utf8 == "≈";
      at += symbol->utf8.size();
      continue;
    }
    if (!IsDigit(c) && std::string_view(" .,+-=/()*<>").find(c) == std::string_view::npos) return false;
    equals |= c == '=';
    ++at;
  }
  return equals;
}

std::string SpokenMath(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 4);
  bool after_operand = false;  // a minus here subtracts; anywhere else it negates
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == ' ') {
      ++at;
    } else if (IsDigit(c) || (c == '.' && at + 1 < text.size() && IsDigit(text[at + 1]))) {
      std::size_t end = at;
      while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
      // ".72" is said as the number it is, 0.72.
      Say(out, c == '.' ? "0" : "");
      out += text.substr(at, end - at);
      at = end;
      after_operand = true;
    } else if (IsLetter(c)) {
      std::size_t end = at;
      while (end < text.size() && IsLetter(text[end])) ++end;
      Say(out, text.substr(at, end - at));
      at = end;
      after_operand = true;
    } else if (const Symbol* symbol = SymbolAt(text, at)) {
      Say(out, symbol->utf8 == "−" ? (after_operand ? "minus" : "negative") : symbol->words);
      at += symbol->utf8.size();
      after_operand = symbol->operand;
    } else {
      switch (c) {
        case '-': Say(out, after_operand ? "minus" : "negative"); break;
        case '+': Say(out, "plus"); break;
        case '=': Say(out, "equals"); break;
        case '/': Say(out, "over"); break;
        case '*': Say(out, "times"); break;
        case '<': Say(out, "is less than"); break;
        case '>': Say(out, "is greater than"); break;
        case '(': Say(out, "open parenthesis"); break;
        case ')': Say(out, "close parenthesis"); break;
        case ',':
        case ':':
        case ';': out.push_back(c); break;
        default: {
          // Any other character as itself, whole when it takes more than one byte.
          std::size_t end = at + 1;
          while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) ++end;
          Say(out, text.substr(at, end - at));
          at = end - 1;
        }
      }
      after_operand = c == ')';
      ++at;
    }
  }
  return out;
}

}  // namespace quorvane
