#include "pdf/qrencode_encoder.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorvane {

ModuleSquare QrencodeEncoder::Encode(std::string_view text) const {
  const std::string data(text);
  // Level L keeps the modules as large as the room allows; the code is printed, not worn.
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeData(static_cast<int>(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                        QR_ECLEVEL_L),
      QRcode_free);
  if (!code) throw std::runtime_error("no QR code for " + data + ": " + std::strerror(errno));
  ModuleSquare square;
  square.size = code->width;
  square.dark.resize(static_cast<std::size_t>(code->width * code->width));
  for (std::size_t at = 0; at < square.dark.size(); ++at) square.dark[at] = (code->data[at] & 1) != 0;
  return square;
}

}  // namespace quorvane
