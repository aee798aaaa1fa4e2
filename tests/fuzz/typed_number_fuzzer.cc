// Feeds arbitrary bytes to the typed-number reader, as text and as keys at the count
// field: it must never crash, never read as a number what is not finite, and never write
// outside the entry's row and the row of its message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "numbers/typed_number.h"
#include "platform/console.h"
#include "platform/fake_display.h"
#include "platform/fake_keyboard.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<float> value = ParseTypedNumber(text)) {
    if (!std::isfinite(*value)) std::abort();
  }

  FakeDisplay display;
  Console console(display);
  console.SetColors(15, 1, 1);
  console.Clear();
  const auto before = console.cells();
  console.SetColors(14, 4);
  console.Locate(7, 72);
  FakeKeyboard keyboard;
  for (std::uint8_t byte : text) keyboard.Press(byte == 0xFF ? kNoCharacter : byte);
  keyboard.Type("\r1\r");
  try {
    const float value = ReadTypedNumber(console, keyboard);
    if (!std::isfinite(value)) std::abort();
  } catch (const KeyScriptExhausted&) {
    // A script that ends inside an entry has nothing more to say.
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row == 7 || row == 8) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      if (!(console.CellAt(row, column) == before[(row - 1) * kScreenColumns + column - 1])) std::abort();
    }
  }
  return 0;
}
