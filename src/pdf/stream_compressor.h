#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quorvane {

// Compresses a PDF's streams as zlib data (FlateDecode), one after another, at the quickest
// level: natively with libdeflate and zlib (stream_compressor_native.cc), in the
// browser with fflate (web/stream_compressor_fflate.cc).
class StreamCompressor {
 public:
  StreamCompressor();
  ~StreamCompressor();
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  // `data` compressed, kept until the next call. Throws std::runtime_error when it cannot be.
  std::string_view Compress(std::string_view data);
  // One stream given in parts, compressed as one, kept until the next call: `next` fills
  // its string with the next part and says whether another follows it. No more than one
  // part is held at once natively.
  std::string_view CompressParts(const std::function<bool(std::string&)>& next);

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string compressed_;
};

}  // namespace quorvane
