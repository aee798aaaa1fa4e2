#pragma once

#include "check/check_mark.h"

namespace quorvane {

// QR codes from the npm package the worker's script hands its core (web/page/worker.js).
class WebQrEncoder final : public QrEncoder {
 public:
  ModuleSquare Encode(std::string_view text) const override;
};

}  // namespace quorvane
