/*
 * Turns a typed Unicode character into the key number the program reads.
 */
#include "platform/keyboard.h"

#include "platform/cp437.h"

namespace quorvane {

int KeyOfCharacter(char32_t character) {
  switch (character) {
    case U'\r':
    case U'\n':
      return kEnterKey;
    case 127:
      return kBackspaceKey;
    default:
      // Control codes return before the table lookup, so 27 stays kEscKey.
      if (character < 0x20) return static_cast<int>(character);
      return UnicodeToCp437(character).value_or(kNoCharacter);
  }
}

}  // namespace quorvane
