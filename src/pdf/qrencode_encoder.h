#pragma once

#include "check/check_mark.h"

namespace quorvane {

// QR codes from libqrencode.
class QrencodeEncoder final : public QrEncoder {
 public:
  ModuleSquare Encode(std::string_view text) const override;
};

}  // namespace quorvane
