#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quorvane {

// Text built piece by piece, for printed pages and the texts laid out in them. A piece
// whose size is known when the program is compiled is copied in place, a number is
// written straight into room reserved past the end, and blanks are copied a line's worth
// at a time, so that building a line costs a few instructions a character.
// The pieces are written by functions inlined where they are called, which is where the
// sizes of most pieces are known.
#define QUORVANE_INLINE [[gnu::always_inline]] inline

class TextBuffer {
 public:
  static constexpr std::size_t kBlanksAtOnce = 80;

  explicit TextBuffer(std::size_t capacity = 64)
      : storage_(new char[capacity]), end_(storage_.get()), limit_(end_ + capacity) {}
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  QUORVANE_INLINE void Append(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    end_ = at + text.size();
  }
  QUORVANE_INLINE void Append(char c) {
    char* at = Reserve(1);
    *at = c;
    end_ = at + 1;
  }
  // The first `length` (at most eight) of the characters held in a word, the first in its
  // lowest byte, stored whole: a piece of varying length without a copy loop.
  QUORVANE_INLINE void AppendWord(std::uint64_t characters, std::size_t length) {
    char* at = Reserve(sizeof characters);
    std::memcpy(at, &characters, sizeof characters);
    end_ = at + length;
  }
  // `c` when `condition` holds, else nothing, decided without a branch: for conditions
  // as hard to foresee as the sign of a drawn number.
  QUORVANE_INLINE void AppendIf(bool condition, char c) {
    char* at = Reserve(1);
    *at = c;
    end_ = at + condition;
  }
  QUORVANE_INLINE void AppendBlanks(std::size_t count) {
    static constexpr char kBlanks[kBlanksAtOnce + 1] =
        "                                                                                ";
    if (count > kBlanksAtOnce) return AppendManyBlanks(count);
    char* at = Reserve(kBlanksAtOnce);
    std::memcpy(at, kBlanks, kBlanksAtOnce);
    end_ = at + count;
  }

  // Room for `count` characters past the end; what is written there joins the text when
  // Commit is given the end of it.
  QUORVANE_INLINE char* Reserve(std::size_t count) {
    if (static_cast<std::size_t>(limit_ - end_) < count) Grow(count);
    return end_;
  }
  QUORVANE_INLINE void Commit(char* end) { end_ = end; }

  std::size_t size() const { return static_cast<std::size_t>(end_ - storage_.get()); }
  bool empty() const { return end_ == storage_.get(); }
  std::string_view view() const { return std::string_view(storage_.get(), size()); }
  std::string str() const { return std::string(view()); }
  void Clear() { end_ = storage_.get(); }
  // Drops the first `count` characters.
  void EraseFront(std::size_t count) {
    std::memmove(storage_.get(), storage_.get() + count, size() - count);
    end_ -= count;
  }

 private:
  void Grow(std::size_t count) {
    const std::size_t size = this->size();
    const std::size_t capacity = std::max(2 * static_cast<std::size_t>(limit_ - storage_.get()), size + count);
    std::unique_ptr<char[]> grown(new char[capacity]);
    std::memcpy(grown.get(), storage_.get(), size);
    storage_ = std::move(grown);
    end_ = storage_.get() + size;
    limit_ = storage_.get() + capacity;
  }
  void AppendManyBlanks(std::size_t count) {
    for (; count > kBlanksAtOnce; count -= kBlanksAtOnce) AppendBlanks(kBlanksAtOnce);
    AppendBlanks(count);
  }

  // The characters of the text, then the room past them up to `limit_`. The ends are
  // pointers, so that a run of inlined writes keeps them in registers.
  std::unique_ptr<char[]> storage_;
  char* end_;
  char* limit_;
};

}  // namespace quorvane
