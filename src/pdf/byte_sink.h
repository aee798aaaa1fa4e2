#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// Where a PDF's bytes go: a file natively (FileSink), memory in the browser.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Takes all of `bytes`; returns 0, or the system's error number when it could not.
  virtual int Write(std::string_view bytes) = 0;
};

class MemorySink final : public ByteSink {
 public:
  int Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return 0;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace quorvane
