/*
 * Checks one character of each sort: plain, line ends, both backspace codes, control codes,
 * accented letters, and the euro sign, which code page 437 lacks.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(KeyOfCharacter, TypesTheCodePage437CharacterOrNone) {
  const struct {
    char32_t character;
    int key;
  } cases[] = {
      {U'1', '1'},           {U'a', 'a'},          {U'\r', kEnterKey},    {U'\n', kEnterKey},
      {0x7F, kBackspaceKey}, {0x08, kBackspaceKey}, {0x1B, kEscKey},      {0x03, 3},
      {U'\u00E9', 0x82},     {U'\u00B2', 0xFD},     {U'\u20AC', kNoCharacter},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyOfCharacter(c.character), c.key) << static_cast<int>(c.character);
}

}  // namespace
}  // namespace quorvane
