// Feeds arbitrary bytes to the key decoder as a terminal sends them (0xFF for the escape
// delay passing, 0xFE for a key curses decoded, 0xFD for a paste's longest gap passing):
// it must never crash, make more keys than bytes, or make a key that is not one: a code
// page 437 character, a control code or none. Whatever came before, a key typed once
// the delays have passed is read as that key.
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "platform/keyboard.h"
#include "terminal/key_decoder.h"

using namespace quorvane;

namespace {

void Feed(KeyDecoder& decoder, std::string_view bytes, std::deque<int>& keys) {
  for (char byte : bytes) decoder.Feed(static_cast<unsigned char>(byte), keys);
}

// As the terminal waits: the escape delay, or in a paste its longest gap.
void Wait(KeyDecoder& decoder, std::deque<int>& keys) {
  if (decoder.InPaste()) {
    decoder.EndPaste();
  } else {
    decoder.TimeOut(keys);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::setlocale(LC_ALL, "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr struct {
    std::string_view bytes;
    int key;
  } kTyped[] = {{"7", '7'}, {"\r", kEnterKey}, {"\xC3\xA9", 0x82}, {"\x1B", kEscKey}};
  for (const auto& typed : kTyped) {
    KeyDecoder decoder;
    std::deque<int> keys;
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == 0xFF) {
        decoder.TimeOut(keys);
      } else if (data[i] == 0xFE) {
        decoder.TakeKeyCode(keys);
      } else if (data[i] == 0xFD) {
        Wait(decoder, keys);
      } else {
        decoder.Feed(data[i], keys);
      }
    }
    Wait(decoder, keys);
    if (decoder.Pending() || keys.size() > size + 1) std::abort();
    for (int key : keys) {
      if (key < 0 || key > 255) std::abort();
    }
    const std::size_t before = keys.size();
    Feed(decoder, typed.bytes, keys);
    Wait(decoder, keys);
    if (keys.size() != before + 1 || keys.back() != typed.key) std::abort();
  }
  return 0;
}
