// Feeds arbitrary bytes to the key decoder as the characters a terminal sends (0xFF for
// the escape delay passing): it must never crash, make more keys than characters, or
// make a key that is not one: a code page 437 character, a control code or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "terminal/key_decoder.h"

using namespace quorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  std::deque<int> keys;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF) {
      decoder.TimeOut(keys);
    } else if (data[i] == 0xFE) {
      decoder.TakeKeyCode(keys);
    } else {
      decoder.Feed(data[i], keys);
    }
  }
  decoder.TimeOut(keys);
  if (decoder.Pending() || keys.size() > size + 1) std::abort();
  for (int key : keys) {
    if (key < 0 || key > 255) std::abort();
  }
  // Once idle, a printable character is its own key.
  decoder.Feed(U'7', keys);
  if (keys.back() != '7') std::abort();
  return 0;
}
