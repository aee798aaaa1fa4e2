// The browser's compressor: fflate, at the level zlib is used at natively.
#include <cstdlib>
#include <new>

#include "pdf/stream_compressor.h"

extern "C" {
// `data` as zlib data, in a block to be freed, `*size` bytes long; null when there is no room.
char* quorvane_deflate(const char* data, int length, int* size);
}

namespace quorvane {

struct StreamCompressor::State {};

StreamCompressor::StreamCompressor() = default;
StreamCompressor::~StreamCompressor() = default;

std::string_view StreamCompressor::Compress(std::string_view data) {
  int size = 0;
  char* packed = quorvane_deflate(data.data(), static_cast<int>(data.size()), &size);
  if (packed == nullptr) throw std::bad_alloc();
  compressed_.assign(packed, static_cast<std::size_t>(size));
  std::free(packed);
  return compressed_;
}

}  // namespace quorvane
