#include "check/check_mark.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {
namespace {

constexpr std::size_t kLongestUrl = 64;  // bytes; with its code, a QR code of at most 33 modules
// A module's side in ems of the pages' face: 0.8 mm on A4 and letter, large enough for a
// phone's camera at arm's length.
constexpr double kModuleEms = 0.2;
// The white a reader needs around a QR code, in modules.
constexpr int kQuietModules = 4;
// Room between the text and the QR code's quiet zone, in columns.
constexpr double kTextGapColumns = 1;

// The first page of a job, as a line printer prints it.
PrintedPage FirstPageOf(std::string_view job) {
  std::optional<PrintedPage> first;
  PrintedPageReader reader([&first](const PrintedPage& page) {
    if (!first) first = page;
  });
  const std::size_t feed = job.find('\f');
  reader.Read(job.substr(0, feed == std::string_view::npos ? feed : feed + 1));
  reader.Finish();
  return first.value_or(PrintedPage{});
}

// The row below which the page prints nothing on the form, from 0; -1 for a blank page.
int LastPrintedRow(const PrintedPage& page) {
  for (int row = std::min(static_cast<int>(page.size()), kFormLines) - 1; row >= 0; --row) {
    if (page[static_cast<std::size_t>(row)].find_first_not_of(U' ') != std::u32string::npos) return row;
  }
  return -1;
}

}  // namespace

std::string CheckUrlWithCode(std::string_view url, std::string_view code) {
  return std::string(url) + "#" + std::string(code);
}

std::string CheckUrlProblem(std::string_view url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return "not an http or https address";
  if (url.size() > kLongestUrl) {
    return std::to_string(url.size()) + " bytes long; " + std::to_string(kLongestUrl) +
           " at most, for a QR code that stays readable on paper";
  }
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "has a blank or a control character";
    if (c == '#') return "has a fragment (#), where the check code goes";
  }
  return "";
}

PageMark CheckCodeMark(std::string_view code, const ModuleSquare& qr, std::string_view worksheet) {
  PageMark mark;
  const std::string text = "Check code: " + std::string(code);
  mark.text = std::u32string(text.begin(), text.end());
  mark.square = qr;
  const FaceMetrics& face = kDejaVuSansMono;
  // The form's bottom right corner, in rows and columns; a row being the face's size.
  const double bottom = kFormLines - 1 + face.descent, right = kPrintedColumns;
  double top = bottom;
  if (qr.size == 0) {
    mark.row = kFormLines - 1;
    mark.column = right - static_cast<double>(text.size());
    top = mark.row - face.ascent;
  } else {
    // The QR code and its quiet zone in the corner, the text left of it on its middle.
    const double quiet = kQuietModules * kModuleEms;
    mark.square_rows = qr.size * kModuleEms;
    mark.square_row = bottom - quiet - mark.square_rows;
    mark.square_column = right - (quiet + mark.square_rows) / face.advance;
    mark.row = mark.square_row + mark.square_rows / 2 + (face.ascent - face.descent) / 2;
    mark.column = mark.square_column - quiet / face.advance - kTextGapColumns - static_cast<double>(text.size());
    top = std::min(mark.square_row - quiet, mark.row - face.ascent);
  }
  const int last = LastPrintedRow(FirstPageOf(worksheet));
  if (last + face.descent > top) {
    throw std::logic_error("no room for the check code below line " + std::to_string(last + 1) + " of the first page");
  }
  return mark;
}

bool StartsAWorksheet(std::string_view job) {
  const PrintedPage page = FirstPageOf(job);
  return std::any_of(page.begin(), page.end(), [](const std::u32string& line) { return line.starts_with(U"DATE "); });
}

PageMark VersionCheckMark(const ClassSetChoices& set, const ClassVersion& version, CheckPolicy policy,
                          std::string_view url, const QrEncoder& encoder) {
  const std::string code = MakeCheckCode(CheckChoicesOf(set, version, policy));
  return CheckCodeMark(code, url.empty() ? ModuleSquare{} : encoder.Encode(CheckUrlWithCode(url, code)),
                       version.worksheet());
}

}  // namespace quorvane
