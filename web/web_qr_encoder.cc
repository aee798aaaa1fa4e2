/*
 * Has the worker's script fill a buffer with a QR code's modules and copies them into a square of
 * dark flags.
 */
#include "web_qr_encoder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "worker_imports.h"

namespace quorvane {

ModuleSquare WebQrEncoder::Encode(std::string_view text) const {
  constexpr int kLargestSize = 177;  // version 40's modules a side
  const std::string data(text);
  std::vector<unsigned char> modules(kLargestSize * kLargestSize);
  const int size = quorvane_qr_code(data.c_str(), modules.data(), static_cast<int>(modules.size()));
  if (size <= 0) throw std::runtime_error("no QR code for " + data);
  ModuleSquare square;
  square.size = size;
  square.dark.resize(static_cast<std::size_t>(size * size));
  // Rows are packed by the code's own size: 21 a side fills just the first 441 bytes.
  for (std::size_t at = 0; at < square.dark.size(); ++at) square.dark[at] = modules[at] != 0;
  return square;
}

}  // namespace quorvane
