#include "output/print_stream.h"

#include <algorithm>

#include "numbers/number_text.h"

namespace quorvane {
namespace {

// A page of the longest kind, with room to spare, so that a job grows its buffer rarely.
constexpr std::size_t kPageBytes = 8192;

}  // namespace

PrintStream::PrintStream(Printer& printer) : printer_(printer) { buffer_.reserve(kPageBytes); }

PrintStream& PrintStream::Text(std::string_view text) {
  buffer_ += text;
  return *this;
}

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
  const int next_zone = (column() / kZoneWidth + 1) * kZoneWidth;
  // The last zone that would start past the margin starts the next line instead.
  if (next_zone >= kLineWidth) return EndLine();
  buffer_.append(next_zone - column(), ' ');
  return *this;
}

PrintStream& PrintStream::Tab(int column) {
  const int target = (std::max(column, 1) - 1) % kLineWidth + 1;
  if (this->column() > target - 1) EndLine();
  buffer_.append(target - 1 - this->column(), ' ');
  return *this;
}

PrintStream& PrintStream::Blanks(int count) {
  buffer_.append(std::max(count, 0) % kLineWidth, ' ');
  return *this;
}

PrintStream& PrintStream::EndLine() {
  const bool ends_page = pending().find('\f') != std::string_view::npos;
  buffer_ += "\r\n";
  line_start_ = buffer_.size();
  if (ends_page) Flush();
  return *this;
}

void PrintStream::Flush() {
  if (line_start_ == 0) return;
  printer_.Send(std::string_view(buffer_).substr(0, line_start_));
  buffer_.erase(0, line_start_);
  line_start_ = 0;
}

}  // namespace quorvane
