#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace quorvane {

// Lays out printed lines item by item and sends each to the printer as it ends, with
// carriage return and line feed.
class PrintStream {
 public:
  static constexpr int kLineWidth = 80;
  static constexpr int kZoneWidth = 14;

  explicit PrintStream(Printer& printer) : printer_(printer) {}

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

  // The line built so far, not yet sent.
  const std::string& pending() const { return line_; }

 private:
  Printer& printer_;
  std::string line_;
};

}  // namespace quorvane
