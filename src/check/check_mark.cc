#include "check/check_mark.h"

#include <stdexcept>

#include "pages/page_layout.h"
#include "pages/printed_pages.h"

namespace quorvane {
namespace {

constexpr std::size_t kLongestUrl = 64;  // bytes; with its code, a QR code of at most 33 modules
constexpr int kFormColumns = 80;
// The worksheet's heading below the date's line: two blank lines, the title and sheet
// number from the left, the rule.
constexpr int kRuleBelowDate = 5, kMarkBelowDate = 2;
// The QR code's side in lines, inside the gap between the date's descenders and the
// rule's ascenders.
constexpr double kQrRows = 3.6;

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

PageMark CheckCodeMark(std::string_view code, const ModuleSquare& qr, int date_row) {
  const double date = date_row, rule = date_row + kRuleBelowDate;
  PageMark mark;
  const std::string text = "Check code: " + std::string(code);
  mark.text = std::u32string(text.begin(), text.end());
  mark.row = date_row + kMarkBelowDate;
  mark.square = qr;
  mark.square_rows = kQrRows;
  // Centred between the two lines, a row being the face's size.
  mark.square_row = (date + kDejaVuSansMono.descent + rule - kDejaVuSansMono.ascent) / 2 - kQrRows / 2;
  const double qr_columns = qr.size == 0 ? 0 : kQrRows / kDejaVuSansMono.advance;
  mark.square_column = kFormColumns - qr_columns;
  // A column's room between the text and the code.
  mark.column = mark.square_column - (qr.size == 0 ? 0 : 1.5) - static_cast<double>(text.size());
  return mark;
}

int DateRow(std::string_view worksheet) {
  int row = -1;
  bool first = true;
  PrintedPageReader reader([&](const PrintedPage& page) {
    for (std::size_t at = 0; first && at < page.size(); ++at) {
      if (page[at].rfind(U"DATE ", 0) == 0) row = static_cast<int>(at);
    }
    first = false;
  });
  reader.Read(worksheet.substr(0, worksheet.find('\f') + 1));
  reader.Finish();
  if (row < 0) throw std::logic_error("a worksheet without its line for the date");
  return row;
}

PageMark VersionCheckMark(const ClassSetChoices& set, const ClassVersion& version, CheckPolicy policy,
                          std::string_view url, const QrEncoder& encoder) {
  const std::string code = MakeCheckCode(CheckChoicesOf(set, version, policy));
  return CheckCodeMark(code, url.empty() ? ModuleSquare{} : encoder.Encode(CheckUrlWithCode(url, code)),
                       DateRow(version.worksheet()));
}

}  // namespace quorvane
