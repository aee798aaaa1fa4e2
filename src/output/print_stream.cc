#include "output/print_stream.h"

#include "numbers/number_text.h"

namespace quorvane {

PrintStream& PrintStream::Text(std::string_view text) {
  line_ += text;
  return *this;
}

PrintStream& PrintStream::Number(float value) { return Text(PrintItem(value)); }

PrintStream& PrintStream::Number(std::int16_t value) { return Text(PrintItem(value)); }

PrintStream& PrintStream::Masked(float value, std::string_view mask) { return Text(MaskedText(value, mask)); }

PrintStream& PrintStream::NextZone() {
  const int next_zone = (static_cast<int>(line_.size()) / kZoneWidth + 1) * kZoneWidth;
  // The last zone that would start past the margin starts the next line instead.
  if (next_zone >= kLineWidth) return EndLine();
  line_.append(next_zone - line_.size(), ' ');
  return *this;
}

PrintStream& PrintStream::Tab(int column) {
  const int target = (std::max(column, 1) - 1) % kLineWidth + 1;
  if (static_cast<int>(line_.size()) > target - 1) EndLine();
  line_.append(target - 1 - line_.size(), ' ');
  return *this;
}

PrintStream& PrintStream::Blanks(int count) {
  line_.append(std::max(count, 0) % kLineWidth, ' ');
  return *this;
}

PrintStream& PrintStream::EndLine() {
  line_ += "\r\n";
  printer_.Send(line_);
  line_.clear();
  return *this;
}

}  // namespace quorvane
