#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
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

  explicit TextBuffer(std::size_t capacity = 64) : storage_(capacity, '\0') {}

  QUORVANE_INLINE void Append(std::string_view text) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    size_ += text.size();
  }
  QUORVANE_INLINE void Append(char c) {
    *Reserve(1) = c;
    ++size_;
  }
  // `c` when `condition` holds, else nothing, decided without a branch: for conditions
  // as hard to foresee as the sign of a drawn number.
  QUORVANE_INLINE void AppendIf(bool condition, char c) {
    *Reserve(1) = c;
    size_ += condition;
  }
  QUORVANE_INLINE void AppendBlanks(std::size_t count) {
    static constexpr char kBlanks[kBlanksAtOnce + 1] =
        "                                                                                ";
    if (count > kBlanksAtOnce) return AppendManyBlanks(count);
    std::memcpy(Reserve(kBlanksAtOnce), kBlanks, kBlanksAtOnce);
    size_ += count;
  }

  // Room for `count` characters past the end; what is written there joins the text when
  // Commit is given the end of it.
  QUORVANE_INLINE char* Reserve(std::size_t count) {
    if (storage_.size() - size_ < count) Grow(count);
    return storage_.data() + size_;
  }
  QUORVANE_INLINE void Commit(const char* end) { size_ = static_cast<std::size_t>(end - storage_.data()); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return std::string_view(storage_.data(), size_); }
  std::string str() const { return std::string(view()); }
  void Clear() { size_ = 0; }
  // Drops the first `count` characters.
  void EraseFront(std::size_t count) {
    std::memmove(storage_.data(), storage_.data() + count, size_ - count);
    size_ -= count;
  }

 private:
  void Grow(std::size_t count) { storage_.resize(std::max(2 * storage_.size(), size_ + count)); }
  void AppendManyBlanks(std::size_t count) {
    for (; count > kBlanksAtOnce; count -= kBlanksAtOnce) AppendBlanks(kBlanksAtOnce);
    AppendBlanks(count);
  }

  // The characters of the text and the room past them.
  std::string storage_;
  std::size_t size_ = 0;
};

}  // namespace quorvane
