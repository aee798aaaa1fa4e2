/*
 * Turns the choices behind a worksheet into an eleven-symbol code, and a typed code back into the
 * choices. Going out, Pack folds the fields into one number, and MakeCheckCode cuts it into ten
 * symbols of five bits and adds a check symbol. Coming back, ReadCheckCode tests the check before
 * Unpack takes the fields off in reverse order. Both directions rest on the same radices and the
 * same list of sheets, so changing either changes what an existing code means.
 */
#include "check/check_code.h"

#include <array>

#include <stdexcept>
#include <vector>

#include "output/worksheet_descriptor.h"

namespace quorvane {
namespace {

// A symbol's place is its five-bit value. I, L, O and U are left out; SymbolOf reads the first
// three as digits and refuses U.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kValueSymbols = 10;
constexpr std::uint64_t kFormat = 1, kFormats = 16;
constexpr std::uint64_t kHundredthsInADay = 24 * 60 * 60 * 100;
// Radices of the fields. Problem counts are even and start at 2, so halving them saves space: 2 is
// stored as 0 and 20 as 9.
constexpr std::uint64_t kCounts = kMostProblems / 2, kPolicies = 3, kCarried = 256;

// The check symbol is Damm's over the quasigroup x * y = 2x + y of GF(32) (x^5 + x^2 + 1):
// as 2 is neither 0 nor 1 it is totally anti-symmetric, so that every change of one
// symbol and every swap of two neighbours changes the check.
int TimesTwo(int x) { return (x << 1 ^ ((x & 16) != 0 ? 0x25 : 0)) & 31; }
// One step of the check. Doubling 16 gives 32, which the polynomial 0x25 reduces to 5; the symbol
// is then added by exclusive or, so a symbol of 5 brings the interim to 0.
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

// The inverse of Hundredths: 01:02:03.04 is 372304, which divides back into 1, 2, 3 and 4.
TimeOfDay TimeOfHundredths(int hundredths) {
  return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
}

// Every worksheet, kind, places and level there is, in one list: a code names one by its
// place in it.
struct Sheet {
  WorksheetName worksheet;
  std::int16_t kind, level, places;
};

// Built on the first call and kept, so references into it stay valid. Its order is part of the
// code format: a kind or level inserted in kWorksheets shifts the places of the sheets after it.
const std::vector<Sheet>& EverySheet() {
  static const std::vector<Sheet> sheets = [] {
    std::vector<Sheet> all;
    for (const WorksheetDescriptor& worksheet : kWorksheets) {
      for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
        // Only decimal systems have places, 1 or 2; every other sheet is listed once with places
        // 0.
        const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == kDecimalSystems;
        for (int places = decimal_systems ? 1 : 0; places <= (decimal_systems ? 2 : 0); ++places) {
          for (int level = 1; level <= worksheet.levels; ++level) {
            // The values follow the field order of Sheet, with level before places, although the
            // loops nest them the other way round.
            all.push_back({worksheet.worksheet, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(level),
                           static_cast<std::int16_t>(places)});
          }
        }
      }
    }
    return all;
  }();
  return sheets;
}

// All four fields must match, so a sheet without decimals is found only with places 0; anything
// not listed throws.
std::uint64_t SheetIndex(const CheckChoices& choices) {
  const std::vector<Sheet>& sheets = EverySheet();
  for (std::size_t at = 0; at < sheets.size(); ++at) {
    const Sheet& sheet = sheets[at];
    if (sheet.worksheet == choices.worksheet && sheet.kind == choices.kind && sheet.level == choices.level &&
        sheet.places == choices.places) {
      return at;
    }
  }
  throw std::invalid_argument("no such worksheet, kind, level and places");
}

// The fields in mixed radix, the format the most significant.
std::uint64_t Pack(const CheckChoices& choices) {
  // Each step multiplies by the radix of the field it adds, so that field must be below its radix
  // or it would spill into the one before.
  std::uint64_t value = kFormat;
  value = value * kCarried + choices.carried;
  value = value * kPolicies + static_cast<std::uint64_t>(choices.policy);
  value = value * EverySheet().size() + SheetIndex(choices);
  value = value * kCounts + static_cast<std::uint64_t>(choices.problems / 2 - 1);
  return value * kHundredthsInADay + static_cast<std::uint64_t>(Hundredths(choices.reading));
}

std::optional<CheckChoices> Unpack(std::uint64_t value) {
  // Takes off the lowest field. A remainder is below its radix whatever was typed, so the sheet
  // index below stays inside the list.
  const auto take = [&value](std::uint64_t radix) {
    const std::uint64_t field = value % radix;
    value /= radix;
    return field;
  };
  CheckChoices choices;
  choices.reading = TimeOfHundredths(static_cast<int>(take(kHundredthsInADay)));
  choices.problems = static_cast<int>(take(kCounts) + 1) * 2;
  const Sheet& sheet = EverySheet()[take(EverySheet().size())];
  choices.worksheet = sheet.worksheet;
  choices.kind = sheet.kind;
  choices.level = sheet.level;
  choices.places = sheet.places;
  choices.policy = static_cast<CheckPolicy>(take(kPolicies));
  choices.carried = static_cast<std::uint8_t>(take(kCarried));
  // What is left after the last field is the format, and a code with any other format is refused.
  if (value != kFormat) return std::nullopt;
  return choices;
}

}  // namespace

// Equal means the same code. Choices that name no listed sheet make this throw, as Pack does.
bool operator==(const CheckChoices& a, const CheckChoices& b) { return Pack(a) == Pack(b); }

// A decimal systems' level comes with 1 and with 2 places.
constexpr std::uint64_t SheetCount() {
  // Has to come to the size of EverySheet(), which is built at run time and so cannot be used in
  // the static_assert.
  std::uint64_t count = 0;
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    count += worksheet.kinds.size() * static_cast<std::uint64_t>(worksheet.levels);
    if (worksheet.worksheet == WorksheetName::kSystems) count += static_cast<std::uint64_t>(worksheet.levels);
  }
  return count;
}
// Ten symbols hold 50 bits. Counting all 16 formats leaves room to raise kFormat to 15 without a
// longer code.
static_assert(kFormats * kCarried * kPolicies * SheetCount() * kCounts * kHundredthsInADay <= 1ull << (5 * kValueSymbols),
              "the fields fit the code's value symbols");

// The reading becomes the seed; carried and policy are not passed on.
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

// The reading and carried come from the version, not from the set's seed, so versions that differ
// in them get different codes.
CheckChoices CheckChoicesOf(const ClassSetChoices& set, const ClassVersion& version, CheckPolicy policy) {
  return {set.worksheet, set.kind, set.level, set.places, set.problems, version.reading, version.carried, policy};
}

std::string MakeCheckCode(const CheckChoices& choices) {
  std::array<int, kValueSymbols + 1> symbols{};
  std::uint64_t value = Pack(choices);
  // Filled from the back, with leading zeros kept, so the length is fixed: 33 would end in the
  // symbols 1, 1.
  for (int at = kValueSymbols - 1; at >= 0; --at, value >>= 5) symbols[at] = static_cast<int>(value & 31);
  // The check makes the interim of all ten symbols 0.
  symbols[kValueSymbols] = TimesTwo(Interim(symbols, kValueSymbols));
  std::string code;
  for (int at = 0; at <= kValueSymbols; ++at) {
    if (at == 4 || at == 8) code.push_back('-');  // 4-4-3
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
    // A twelfth symbol is refused before it is stored, which keeps the write inside the array.
    if (!symbol || count == kValueSymbols + 1) return std::nullopt;
    symbols[count++] = *symbol;
  }
  // Eleven zeros pass this test, as Combine(0, 0) is 0, but they leave a format of 0, which Unpack
  // refuses.
  if (count != kValueSymbols + 1 || Interim(symbols, count) != 0) return std::nullopt;
  std::uint64_t value = 0;
  for (int at = 0; at < kValueSymbols; ++at) value = value << 5 | static_cast<std::uint64_t>(symbols[at]);
  return Unpack(value);
}

// Compares with the names from CheckPolicyName, case included, so the spellings live in one place.
// A new policy needs an entry in this list and in the switch, and a larger kPolicies.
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
  // Reached only by a value outside the enumerators.
  return "hints";
}

}  // namespace quorvane
