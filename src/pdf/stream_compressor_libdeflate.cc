#include <libdeflate.h>

#include <new>
#include <stdexcept>

#include "pdf/stream_compressor.h"

namespace quorvane {

struct StreamCompressor::State {
  libdeflate_compressor* compressor = nullptr;
  std::string whole;  // CompressParts' parts, joined
};

// libdeflate's quickest level makes pages' content as small as zlib's level 3 in half the time.
StreamCompressor::StreamCompressor() : state_(std::make_unique<State>()) {
  state_->compressor = libdeflate_alloc_compressor(1);
  if (state_->compressor == nullptr) throw std::bad_alloc();
}

StreamCompressor::~StreamCompressor() { libdeflate_free_compressor(state_->compressor); }

std::string_view StreamCompressor::Compress(std::string_view data) {
  compressed_.resize(libdeflate_zlib_compress_bound(state_->compressor, data.size()));
  const std::size_t size =
      libdeflate_zlib_compress(state_->compressor, data.data(), data.size(), compressed_.data(), compressed_.size());
  if (size == 0) throw std::runtime_error("libdeflate cannot compress a stream: its bound was too small");
  compressed_.resize(size);
  return compressed_;
}

// libdeflate compresses a whole buffer at once: the parts are joined first.
std::string_view StreamCompressor::CompressParts(const std::function<bool(std::string&)>& next) {
  std::string& whole = state_->whole;
  whole.clear();
  std::string part;
  for (bool more = true; more;) {
    part.clear();
    more = next(part);
    whole += part;
  }
  return Compress(whole);
}

}  // namespace quorvane
