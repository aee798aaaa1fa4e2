#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quorvane {

// Lays out printed lines item by item, each ended with carriage return and line feed,
// in one buffer, and hands the printer whole pages: a page goes out when the line of its
// form feed ends, the lines after the last form feed when the stream is flushed.
class PrintStream {
 public:
  static constexpr int kLineWidth = 80;
  static constexpr int kZoneWidth = 14;

  explicit PrintStream(Printer& printer);

  PrintStream& Text(std::string_view text);
  // A number as a print item: its text with the sign blank, then one blank.
  PrintStream& Number(float value);
  PrintStream& Number(std::int16_t value);
  // A number laid out by a mask, without blanks added.
  PrintStream& Masked(float value, std::string_view mask);
  // Blanks up to the next print zone (columns 1, 15, 29, ...), at least one.
  PrintStream& NextZone();
  // Blanks up to `column`; a line already past it is ended first.
  PrintStream& Tab(int column);
  // `count` blanks (modulo 80; none for a negative count).
  PrintStream& Blanks(int count);
  PrintStream& EndLine();
  // Sends the ended lines the printer has not had yet; an unfinished line stays.
  void Flush();

  // Where the current line is built, for texts that append themselves to it.
  std::string& line_buffer() { return buffer_; }
  // The line built so far.
  std::string_view pending() const { return std::string_view(buffer_).substr(line_start_); }

 private:
  int column() const { return static_cast<int>(buffer_.size() - line_start_); }

  Printer& printer_;
  // The lines of the page so far; the current line starts at `line_start_`.
  std::string buffer_;
  std::size_t line_start_ = 0;
};

}  // namespace quorvane
