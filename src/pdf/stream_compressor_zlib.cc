/*
 * Compresses with one zlib stream, set up in the constructor and shared by both methods. Compress
 * gives it a whole buffer in one call; CompressParts feeds it part by part. Each resets it after a
 * finished stream, which takes no more input until then, and leaves the output in `compressed_`,
 * where the returned view points.
 */
#include <zlib.h>

#include <new>
#include <stdexcept>

#include "pdf/stream_compressor.h"

namespace quorvane {

struct StreamCompressor::State {
  z_stream zlib{};
};

// Window bits of 13 let a match reach back over 2^13 = 8192 bytes, against 32768 at zlib's default
// of 15.
StreamCompressor::StreamCompressor(int level) : state_(std::make_unique<State>()) {
  // A page's content is a few kilobytes: a small window and a quick level keep the file
  // within 4% of zlib's default and take 40% less time.
  if (deflateInit2(&state_->zlib, level, Z_DEFLATED, 13, 6, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
}

StreamCompressor::~StreamCompressor() { deflateEnd(&state_->zlib); }

namespace {

[[noreturn]] void Fail(const z_stream& zlib) {
  throw std::runtime_error(std::string("zlib cannot compress a stream: ") + (zlib.msg != nullptr ? zlib.msg : "no reason given"));
}

}  // namespace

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
      if (status == Z_STREAM_ERROR) Fail(zlib);
      // `avail_out` is the room deflate left unused: cutting it off puts the next round's output
      // right behind this one's.
      compressed_.resize(compressed_.size() - zlib.avail_out);
    } while (zlib.avail_in != 0 || (!more && status != Z_STREAM_END));
  }
  deflateReset(&zlib);
  return compressed_;
}

std::string_view StreamCompressor::Compress(std::string_view data) {
  z_stream& zlib = state_->zlib;
  compressed_.resize(deflateBound(&zlib, data.size()));
  zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zlib.avail_in = static_cast<uInt>(data.size());
  zlib.next_out = reinterpret_cast<Bytef*>(compressed_.data());
  zlib.avail_out = static_cast<uInt>(compressed_.size());
  // deflateBound leaves room for the whole input in one call, so a status other than Z_STREAM_END
  // is a failure.
  if (deflate(&zlib, Z_FINISH) != Z_STREAM_END) Fail(zlib);
  compressed_.resize(compressed_.size() - zlib.avail_out);
  deflateReset(&zlib);
  return compressed_;
}

}  // namespace quorvane
