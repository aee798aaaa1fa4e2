// Feeds arbitrary bytes to the check view's readers, as a typed answer for a problem of
// each worksheet and as a typed check code: they must never crash, every verdict begins
// with its kind's word, and a code that is read is the code of what it read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "check/answer_judge.h"
#include "check/check_code.h"

using namespace quorvane;

namespace {

const char* WordOf(VerdictKind kind) {
  switch (kind) {
    case VerdictKind::kRight: return "Right";
    case VerdictKind::kWrong: return "Wrong";
    case VerdictKind::kIncomplete: return "Incomplete";
    case VerdictKind::kUnreadable: return "Unreadable";
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ExactComplex seventeen_sevenths{ExactRational::Of(17, 7), {}}, three{ExactRational(3), {}};
  const ExpectedAnswer answers[] = {
      {WorksheetName::kLinear, NumberStyle::kDecimals, {seventeen_sevenths}, {}},
      {WorksheetName::kQuadratic, NumberStyle::kFractions, {three, seventeen_sevenths}, {}},
      {WorksheetName::kQuadratic, NumberStyle::kFractions,
       {{ExactRational(-22), ExactRational(12)}, {ExactRational(-22), ExactRational(-12)}}, {}},
      {WorksheetName::kSystems, NumberStyle::kDecimals, {three, {ExactRational::Of(-6, 5), {}}}, {}},
  };
  for (const ExpectedAnswer& expected : answers) {
    const Verdict verdict = JudgeAnswer(text, expected);
    if (std::string_view(verdict.text).rfind(WordOf(verdict.kind), 0) != 0) std::abort();
  }
  if (const std::optional<CheckChoices> read = ReadCheckCode(text)) {
    if (!(ReadCheckCode(MakeCheckCode(*read)) == read)) std::abort();
  }
  return 0;
}
