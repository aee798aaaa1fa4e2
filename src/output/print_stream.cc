/*
 * Appends items to the line being built and passes ended lines to the printer, at each form feed
 * or on request.
 */
#include "output/print_stream.h"

#include "numbers/number_text.h"

namespace quorvane {

PrintStream& PrintStream::Number(float value) {
  AppendPrintItem(buffer_, value);
  return *this;
}

PrintStream& PrintStream::Number(std::int16_t value) {
  AppendPrintItem(buffer_, value);
  return *this;
}

PrintStream& PrintStream::Masked(float value, std::string_view mask) {
  AppendMaskedText(buffer_, value, mask);
  return *this;
}

PrintStream& PrintStream::NextZone() {
  // Columns count from 0 here: 13 moves to 14, but 14 moves on to 28, so a separator is never
  // empty.
  const int next_zone = (column() / kZoneWidth + 1) * kZoneWidth;
  // The last zone that would start past the margin starts the next line instead.
  if (next_zone >= kLineWidth) return EndLine();
  buffer_.AppendBlanks(next_zone - column());
  return *this;
}

PrintStream& PrintStream::FormFeed() {
  // The line must be ended first, because a flush sends ended lines only.
  Text("\f").EndLine();
  Flush();
  return *this;
}

void PrintStream::Flush() {
  if (line_start_ == 0) return;
  printer_.Send(buffer_.view().substr(0, line_start_));
  buffer_.EraseFront(line_start_);
  line_start_ = 0;
}

}  // namespace quorvane
