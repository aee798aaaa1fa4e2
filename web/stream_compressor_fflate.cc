// The browser's compressor: fflate, at its quickest level.
#include <cstdlib>
#include <new>
#include <string>

#include "pdf/stream_compressor.h"

extern "C" {
// `data` as zlib data at `level`, in a block to be freed, `*size` bytes long; null when there is no room.
char* quorvane_deflate(const char* data, int length, int level, int* size);
}

namespace quorvane {

struct StreamCompressor::State {};

StreamCompressor::StreamCompressor() : state_(std::make_unique<State>()) {}
StreamCompressor::~StreamCompressor() = default;

std::string_view StreamCompressor::Compress(std::string_view data) {
  int size = 0;
  char* packed = quorvane_deflate(data.data(), static_cast<int>(data.size()), 1, &size);
  if (packed == nullptr) throw std::bad_alloc();
  compressed_.assign(packed, static_cast<std::size_t>(size));
  std::free(packed);
  return compressed_;
}

// fflate compresses at once: the parts are joined first.
std::string_view StreamCompressor::CompressParts(const std::function<bool(std::string&)>& next) {
  std::string whole, part;
  for (bool more = true; more;) {
    part.clear();
    more = next(part);
    whole += part;
  }
  return Compress(whole);
}

}  // namespace quorvane
