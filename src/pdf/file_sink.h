#pragma once

#include "pdf/byte_sink.h"

namespace quorvane {

// Bytes written to an open file descriptor, which stays open.
class FileSink final : public ByteSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  int Write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace quorvane
