#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/text_buffer.h"
#include "platform/printer.h"

namespace quorvane {

// Lays out printed lines item by item, each ended with carriage return and line feed,
// in one buffer, and hands the printer whole pages: a page goes out with its form feed,
// the lines after the last form feed when the stream is flushed.
class PrintStream {
 public:
  static constexpr int kLineWidth = 80;
  static constexpr int kZoneWidth = 14;
  // Room for the longest page, so that a job's buffer seldom grows.
  static constexpr std::size_t kPageBytes = 8192;

  explicit PrintStream(Printer& printer) : printer_(printer) {}

  QUORVANE_INLINE PrintStream& Text(std::string_view text) {
    buffer_.Append(text);
    return *this;
  }
  // A number as a print item: its text with the sign blank, then one blank.
  PrintStream& Number(float value);
  PrintStream& Number(std::int16_t value);
  // A number laid out by a mask, without blanks added.
  PrintStream& Masked(float value, std::string_view mask);
  // Blanks up to the next print zone (columns 1, 15, 29, ...), at least one.
  PrintStream& NextZone();
  // Blanks up to `column`; a line already past it is ended first.
  QUORVANE_INLINE PrintStream& Tab(int column) {
    const int target = (std::max(column, 1) - 1) % kLineWidth + 1;
    if (this->column() > target - 1) EndLine();
    buffer_.AppendBlanks(target - 1 - this->column());
    return *this;
  }
  // `count` blanks (modulo 80; none for a negative count).
  QUORVANE_INLINE PrintStream& Blanks(int count) {
    buffer_.AppendBlanks(std::max(count, 0) % kLineWidth);
    return *this;
  }
  QUORVANE_INLINE PrintStream& EndLine() {
    buffer_.Append("\r\n");
    line_start_ = buffer_.size();
    return *this;
  }
  // A form feed as a line of its own; the page it ends goes to the printer.
  PrintStream& FormFeed();
  // Sends the ended lines the printer has not had yet; an unfinished line stays.
  void Flush();

  // Where the current line is built, for texts that append themselves to it.
  TextBuffer& line_buffer() { return buffer_; }
  // The line built so far.
  std::string_view pending() const { return buffer_.view().substr(line_start_); }

 private:
  int column() const { return static_cast<int>(buffer_.size() - line_start_); }

  Printer& printer_;
  // The lines of the page so far; the current line starts at `line_start_`.
  TextBuffer buffer_{kPageBytes};
  std::size_t line_start_ = 0;
};

}  // namespace quorvane
