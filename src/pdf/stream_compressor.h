#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quorvane {

// Compresses a PDF's streams as zlib data (FlateDecode), one after another: natively with
// zlib (stream_compressor_zlib.cc), in the browser with fflate (web/stream_compressor_fflate.cc).
class StreamCompressor {
 public:
  StreamCompressor();
  ~StreamCompressor();
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  // `data` compressed, kept until the next call. Throws std::runtime_error when it cannot be.
  std::string_view Compress(std::string_view data);

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string compressed_;
};

}  // namespace quorvane
