#include "check/check_code.h"

#include <array>

#include "output/worksheet_descriptor.h"

namespace quorvane {
namespace {

constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kValueSymbols = 9;
constexpr std::uint64_t kFormat = 1;
constexpr int kHundredthsInADay = 24 * 60 * 60 * 100;

// The check symbol is Damm's over the quasigroup x * y = 2x + y of GF(32) (x^5 + x^2 + 1):
// as 2 is neither 0 nor 1 it is totally anti-symmetric, so that every change of one
// symbol and every swap of two neighbours changes the check.
int TimesTwo(int x) { return (x << 1 ^ ((x & 16) != 0 ? 0x25 : 0)) & 31; }
int Combine(int interim, int symbol) { return TimesTwo(interim) ^ symbol; }

int Interim(const std::array<int, kValueSymbols + 1>& symbols, int count) {
  int interim = 0;
  for (int at = 0; at < count; ++at) interim = Combine(interim, symbols[at]);
  return interim;
}

std::optional<int> SymbolOf(char typed) {
  char upper = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
  if (upper == 'O') upper = '0';
  if (upper == 'I' || upper == 'L') upper = '1';
  const std::size_t at = kSymbols.find(upper);
  if (upper == '\0' || at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

int Hundredths(TimeOfDay time) {
  return ((time.hours * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

TimeOfDay TimeOfHundredths(int hundredths) {
  return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
}

// The fields from the top: format (3 bits), policy (2), worksheet (2), kind - 1 (2),
// level - 1 (3), places (2), problems / 2 - 1 (6), reading in hundredths (24).
std::uint64_t Pack(const CheckChoices& choices) {
  std::uint64_t value = kFormat;
  const auto put = [&value](int bits, int field) { value = value << bits | static_cast<std::uint64_t>(field); };
  put(2, static_cast<int>(choices.policy));
  put(2, static_cast<int>(choices.worksheet));
  put(2, choices.kind - 1);
  put(3, choices.level - 1);
  put(2, choices.places);
  put(6, choices.problems / 2 - 1);
  put(24, Hundredths(choices.reading));
  return value;
}

std::optional<CheckChoices> Unpack(std::uint64_t value) {
  const auto take = [&value](int bits) {
    const int field = static_cast<int>(value & ((1u << bits) - 1));
    value >>= bits;
    return field;
  };
  CheckChoices choices;
  const int reading = take(24);
  choices.problems = (take(6) + 1) * 2;
  choices.places = static_cast<std::int16_t>(take(2));
  choices.level = static_cast<std::int16_t>(take(3) + 1);
  choices.kind = static_cast<std::int16_t>(take(2) + 1);
  const int worksheet = take(2), policy = take(2);
  if (value != kFormat || reading >= kHundredthsInADay || worksheet > 2 || policy > 2 ||
      choices.problems > kMostProblems) {
    return std::nullopt;
  }
  choices.reading = TimeOfHundredths(reading);
  choices.worksheet = static_cast<WorksheetName>(worksheet);
  choices.policy = static_cast<CheckPolicy>(policy);
  const WorksheetDescriptor& descriptor = DescriptorOf(choices.worksheet);
  const bool decimal_systems = choices.worksheet == WorksheetName::kSystems && choices.kind == kDecimalSystems;
  if (choices.kind > static_cast<int>(descriptor.kinds.size()) || choices.level > descriptor.levels ||
      (decimal_systems ? choices.places == 0 || choices.places > 2 : choices.places != 0)) {
    return std::nullopt;
  }
  return choices;
}

}  // namespace

bool operator==(const CheckChoices& a, const CheckChoices& b) { return Pack(a) == Pack(b); }

ClassSetChoices OneVersionSet(const CheckChoices& choices) {
  ClassSetChoices set;
  set.worksheet = choices.worksheet;
  set.kind = choices.kind;
  set.level = choices.level;
  set.places = choices.places;
  set.problems = choices.problems;
  set.versions = 1;
  set.seed = choices.reading;
  return set;
}

CheckChoices CheckChoicesOf(const ClassSetChoices& set, TimeOfDay reading, CheckPolicy policy) {
  return {set.worksheet, set.kind, set.level, set.places, set.problems, reading, policy};
}

std::string MakeCheckCode(const CheckChoices& choices) {
  std::array<int, kValueSymbols + 1> symbols{};
  std::uint64_t value = Pack(choices);
  for (int at = kValueSymbols - 1; at >= 0; --at, value >>= 5) symbols[at] = static_cast<int>(value & 31);
  // The check makes the interim of all ten symbols 0.
  symbols[kValueSymbols] = TimesTwo(Interim(symbols, kValueSymbols));
  std::string code;
  for (int at = 0; at <= kValueSymbols; ++at) {
    if (at == 4 || at == 8) code.push_back('-');
    code.push_back(kSymbols[symbols[at]]);
  }
  return code;
}

std::optional<CheckChoices> ReadCheckCode(std::string_view typed) {
  std::array<int, kValueSymbols + 1> symbols{};
  int count = 0;
  for (const char character : typed) {
    if (character == ' ' || character == '-') continue;
    const std::optional<int> symbol = SymbolOf(character);
    if (!symbol || count == kValueSymbols + 1) return std::nullopt;
    symbols[count++] = *symbol;
  }
  if (count != kValueSymbols + 1 || Interim(symbols, count) != 0) return std::nullopt;
  std::uint64_t value = 0;
  for (int at = 0; at < kValueSymbols; ++at) value = value << 5 | static_cast<std::uint64_t>(symbols[at]);
  return Unpack(value);
}

std::optional<CheckPolicy> CheckPolicyNamed(std::string_view name) {
  for (const CheckPolicy policy : {CheckPolicy::kAnswers, CheckPolicy::kHints, CheckPolicy::kWorking}) {
    if (CheckPolicyName(policy) == name) return policy;
  }
  return std::nullopt;
}

std::string_view CheckPolicyName(CheckPolicy policy) {
  switch (policy) {
    case CheckPolicy::kAnswers:
      return "answers";
    case CheckPolicy::kHints:
      return "hints";
    case CheckPolicy::kWorking:
      return "working";
  }
  return "hints";
}

}  // namespace quorvane
