/*
 * Puts check codes through a round trip: EveryChoice builds choices from the worksheet table,
 * MakeCheckCode encodes them, and ReadCheckCode must give back an equal CheckChoices. Later tests
 * take codes from the same list and alter them, either in ways a reader must forgive (case,
 * blanks, dashes, look-alike letters) or in ways it must refuse (a wrong symbol, a swap, a wrong
 * length). No code text is fixed here, so the tests hold the two functions to each other rather
 * than to stored samples.
 */
#include "check/check_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/worksheet_descriptor.h"

namespace quorvane {
namespace {

constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Every worksheet, kind, level, count, places and policy, at a spread of clock readings.
std::vector<CheckChoices> EveryChoice() {
  std::vector<CheckChoices> all;
  const std::vector<TimeOfDay> readings = {{0, 0, 0, 0}, {23, 59, 59, 99}, {9, 15, 0, 0}, {12, 34, 56, 78}};
  for (const WorksheetDescriptor& worksheet : kWorksheets) {
    for (int kind = 1; kind <= static_cast<int>(worksheet.kinds.size()); ++kind) {
      // Only the third kind of the systems worksheet runs with 1 and 2 places; for the others the
      // places loop runs once, with 0.
      const bool decimal_systems = worksheet.worksheet == WorksheetName::kSystems && kind == 3;
      for (int places = decimal_systems ? 1 : 0; places <= (decimal_systems ? 2 : 0); ++places) {
        for (int level = 1; level <= worksheet.levels; ++level) {
          for (int problems = kFewestProblems; problems <= kMostProblems; problems += 2) {
            for (const CheckPolicy policy : {CheckPolicy::kAnswers, CheckPolicy::kHints, CheckPolicy::kWorking}) {
              // The reading turns with the other choices, so the list needs no loop of its own for
              // it. For 10 problems, level 2, kind 3 the index is (5 + 2 + 3) % 4 = 2, which is
              // 9:15, and the carried byte below is (370 + 22 + 3) % 256 = 139.
              const TimeOfDay reading = readings[(problems / 2 + level + kind) % readings.size()];
              const auto carried = static_cast<std::uint8_t>((problems * 37 + level * 11 + kind) % 256);
              all.push_back({worksheet.worksheet, static_cast<std::int16_t>(kind), static_cast<std::int16_t>(level),
                             static_cast<std::int16_t>(places), problems, reading, carried, policy});
            }
          }
        }
      }
    }
  }
  return all;
}

TEST(CheckCode, EveryChoiceComesBackFromItsCode) {
  for (const CheckChoices& choices : EveryChoice()) {
    const std::string code = MakeCheckCode(choices);
    ASSERT_LE(code.size(), 14u);
    const std::optional<CheckChoices> read = ReadCheckCode(code);
    ASSERT_TRUE(read.has_value()) << code;
    EXPECT_EQ(*read, choices) << code;
  }
}

TEST(CheckCode, EveryClockReadingOfAnHourComesBack) {
  CheckChoices choices{WorksheetName::kSystems, 3, 2, 2, 100, {}, 255, CheckPolicy::kWorking};
  // An hour has 360000 hundredths. A step of 7 shares no factor with 100, so every value from 0 to
  // 99 still turns up, in a seventh of the rounds.
  for (int hundredths = 0; hundredths < 360000; hundredths += 7) {
    // Splits the count into clock fields: 123459 gives 20 minutes (120000), 1234 % 60 = 34 seconds
    // and 59 hundredths.
    choices.reading = {23, hundredths / 6000, hundredths / 100 % 60, hundredths % 100};
    const std::optional<CheckChoices> read = ReadCheckCode(MakeCheckCode(choices));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->reading.minutes, choices.reading.minutes);
    ASSERT_EQ(read->reading.seconds, choices.reading.seconds);
    ASSERT_EQ(read->reading.hundredths, choices.reading.hundredths);
    ASSERT_EQ(read->reading.hours, 23);
  }
}

TEST(CheckCode, HasTheShapeOfFourFourThreeFromEasySymbols) {
  const std::string code =
      MakeCheckCode({WorksheetName::kQuadratic, 4, 5, 0, 20, {9, 15, 0, 0}, 200, CheckPolicy::kHints});
  // Four symbols, a dash, four symbols, a dash and three symbols make 13, with the dashes at 4 and
  // 9.
  ASSERT_EQ(code.size(), 13u);
  EXPECT_EQ(code[4], '-');
  EXPECT_EQ(code[9], '-');
  for (std::size_t at = 0; at < code.size(); ++at) {
    if (at != 4 && at != 9) {
      EXPECT_NE(kSymbols.find(code[at]), std::string_view::npos) << code;
    }
  }
}

TEST(CheckCode, IsReadLeniently) {
  // Codes with a 0 and a 1 in them, to type as O and as I or L.
  for (const CheckChoices& choices : EveryChoice()) {
    const std::string code = MakeCheckCode(choices);
    // Without both digits in the code, the letters typed for them below would go untested.
    if (code.find('0') == std::string::npos || code.find('1') == std::string::npos) continue;
    std::string typed;
    for (const char c : code) {
      if (c == '-') continue;
      // Each symbol goes in lower case with a blank after it and the dashes left out, so "M01" is
      // typed as "m o l ".
      typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
      typed += ' ';
    }
    const std::optional<CheckChoices> read = ReadCheckCode("  " + typed + "--");
    ASSERT_TRUE(read.has_value()) << typed;
    EXPECT_EQ(*read, choices);
    std::string with_i = code;
    for (char& c : with_i) c = c == '1' ? 'I' : c;
    EXPECT_TRUE(ReadCheckCode(with_i).has_value()) << with_i;
    // One suitable code is enough; the failure below is reached only when the whole list has none.
    return;
  }
  FAIL() << "no code has both a 0 and a 1";
}

TEST(CheckCode, EveryMistypedSymbolAndEverySwapOfNeighboursIsCaught) {
  const std::vector<CheckChoices> choices = EveryChoice();
  // Each code picked is read hundreds of times, 31 wrong symbols at each position and the swaps,
  // so only one choice in 997 is taken.
  for (std::size_t pick = 0; pick < choices.size(); pick += 997) {
    std::string code = MakeCheckCode(choices[pick]);
    std::erase(code, '-');
    for (std::size_t at = 0; at < code.size(); ++at) {
      for (const char other : kSymbols) {
        if (other == code[at]) continue;
        std::string typo = code;
        typo[at] = other;
        EXPECT_FALSE(ReadCheckCode(typo).has_value()) << code << " as " << typo;
      }
      // Swapping two equal neighbours gives the same valid code, which must not be refused.
      if (at + 1 < code.size() && code[at] != code[at + 1]) {
        std::string swapped = code;
        std::swap(swapped[at], swapped[at + 1]);
        EXPECT_FALSE(ReadCheckCode(swapped).has_value()) << code << " as " << swapped;
      }
    }
  }
}

TEST(CheckCode, RefusesWhatIsNotACode) {
  const std::string code = MakeCheckCode({WorksheetName::kLinear, 3, 2, 0, 10, {9, 15, 0, 0}, 0, CheckPolicy::kAnswers});
  // In order: nothing, a code one symbol short, one too long, one with a character outside the
  // symbols, one with U, which the alphabet leaves out, one of the right shape that must still be
  // refused, and one far too long.
  for (const std::string& typed : {std::string(""), code.substr(0, 12), code + "0", code + "!", std::string("U") + code.substr(1),
                                   std::string("ZZZZ-ZZZZ-ZZZ"), std::string(1000, '0')}) {
    EXPECT_FALSE(ReadCheckCode(typed).has_value()) << typed;
  }
}

TEST(CheckCode, PolicyNames) {
  for (const CheckPolicy policy : {CheckPolicy::kAnswers, CheckPolicy::kHints, CheckPolicy::kWorking}) {
    EXPECT_EQ(CheckPolicyNamed(CheckPolicyName(policy)), policy);
  }
  // A name must match in full; "hint" lacks the last letter of "hints".
  EXPECT_FALSE(CheckPolicyNamed("hint").has_value());
}

}  // namespace
}  // namespace quorvane
