/*
 * Compresses streams into one buffer, `compressed_`, that both methods share: each returns a view
 * of it, which the next call overwrites. Compress hands its whole input to libdeflate in one call,
 * while CompressParts runs a zlib stream over the parts and grows the buffer as output comes. Both
 * compressors are made once in the constructor and serve stream after stream, the zlib one through
 * a reset at each stream's end.
 */
#include <libdeflate.h>
#include <zlib.h>

#include <new>
#include <stdexcept>

#include "pdf/stream_compressor.h"

namespace quorvane {

// Whole streams with libdeflate: its quickest level makes pages' content as small as
// zlib's level 3 in half the time. A stream given in parts, which libdeflate cannot take,
// with zlib, so that no more than a part is held.
struct StreamCompressor::State {
  libdeflate_compressor* compressor = nullptr;
  z_stream zlib{};
};

StreamCompressor::StreamCompressor() : state_(std::make_unique<State>()) {
  state_->compressor = libdeflate_alloc_compressor(1);
  if (state_->compressor == nullptr) throw std::bad_alloc();
  // The destructor does not run when the constructor throws, so the libdeflate compressor is freed
  // here first.
  if (deflateInit(&state_->zlib, 1) != Z_OK) {
    libdeflate_free_compressor(state_->compressor);
    throw std::bad_alloc();
  }
}

StreamCompressor::~StreamCompressor() {
  libdeflate_free_compressor(state_->compressor);
  deflateEnd(&state_->zlib);
}

std::string_view StreamCompressor::Compress(std::string_view data) {
  compressed_.resize(libdeflate_zlib_compress_bound(state_->compressor, data.size()));
  const std::size_t size =
      libdeflate_zlib_compress(state_->compressor, data.data(), data.size(), compressed_.data(), compressed_.size());
  if (size == 0) throw std::runtime_error("libdeflate cannot compress a stream: its bound was too small");
  compressed_.resize(size);
  return compressed_;
}

std::string_view StreamCompressor::CompressParts(const std::function<bool(std::string&)>& next) {
  z_stream& zlib = state_->zlib;
  compressed_.clear();
  std::string part;
  for (bool more = true; more;) {
    part.clear();
    more = next(part);
    zlib.next_in = reinterpret_cast<Bytef*>(part.data());
    zlib.avail_in = static_cast<uInt>(part.size());
    int status = Z_OK;
    do {
      const std::size_t had = compressed_.size();
      compressed_.resize(had + deflateBound(&zlib, zlib.avail_in) + 64);
      zlib.next_out = reinterpret_cast<Bytef*>(compressed_.data() + had);
      zlib.avail_out = static_cast<uInt>(compressed_.size() - had);
      status = deflate(&zlib, more ? Z_NO_FLUSH : Z_FINISH);
      // Only Z_STREAM_ERROR counts as a failure: an empty part in the middle can give Z_BUF_ERROR,
      // which means no progress was possible, and the loop then ends as no input is left.
      if (status == Z_STREAM_ERROR) {
        throw std::runtime_error(std::string("zlib cannot compress a stream: ") +
                                 (zlib.msg != nullptr ? zlib.msg : "no reason given"));
      }
      compressed_.resize(compressed_.size() - zlib.avail_out);
    } while (zlib.avail_in != 0 || (!more && status != Z_STREAM_END));
  }
  deflateReset(&zlib);
  return compressed_;
}

}  // namespace quorvane
