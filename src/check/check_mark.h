#pragma once

#include <string>
#include <string_view>

#include "check/check_code.h"
#include "pages/page_mark.h"

namespace quorvane {

// Makes QR codes; each edition gives its own, from a library made for it.
class QrEncoder {
 public:
  virtual ~QrEncoder() = default;
  // The QR code of `text`, in byte mode; throws std::runtime_error where it cannot be made.
  virtual ModuleSquare Encode(std::string_view text) const = 0;
};

// What the check code's QR code holds: the page's address with the code as its fragment,
// so that no server is told the code.
std::string CheckUrlWithCode(std::string_view url, std::string_view code);

// Why a URL cannot be the check page's, or "": an http or https address without a
// fragment, blanks or control characters, short enough for a QR code that stays
// readable on paper.
std::string CheckUrlProblem(std::string_view url);

// "Check code: 7KQ2-M9XD-3FA" on a worksheet's first page, between the line of blanks
// for the date (on row `date_row`, from 0) and the rule under the title five rows below,
// right of the title and sheet number, with its QR code at the right edge of the form
// where `qr` has modules.
PageMark CheckCodeMark(std::string_view code, const ModuleSquare& qr, int date_row);

// The row of the line of blanks for the date on the first page of a worksheet's job.
int DateRow(std::string_view worksheet);

// The mark of `version` of `set`: its code, and where `url` is not empty the QR code of
// the url with the code.
PageMark VersionCheckMark(const ClassSetChoices& set, const ClassVersion& version, CheckPolicy policy,
                          std::string_view url, const QrEncoder& encoder);

}  // namespace quorvane
