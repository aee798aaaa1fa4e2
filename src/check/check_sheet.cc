/*
 * Turns check choices back into a version and into the JSON that the page is given.
 * RebuildCheckSheet draws the job again, has WorkJob work its solutions from the printed bytes,
 * and converts the text from code page 437 to UTF-8. CheckSheetJson then writes what the policy
 * allows, while VerdictJson stands apart and writes one judged answer. The append helpers put
 * strings on the end of the output they are given, so the JSON is built strictly from left to
 * right.
 */
#include "check/check_sheet.h"

#include <cstdio>

#include "platform/cp437.h"
#include "solutions/solutions.h"
#include "solutions/working.h"

namespace quorvane {
namespace {

std::string Utf8Of(std::string_view cp437) {
  std::u32string text;
  // The cast keeps bytes from 0x80 up at 128 to 255 where char is signed.
  for (const char byte : cp437) text.push_back(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  return Utf8(text);
}

void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

void AppendJsonStrings(std::string& out, const std::vector<std::string>& texts) {
  out.push_back('[');
  for (std::size_t at = 0; at < texts.size(); ++at) {
    if (at > 0) out.push_back(',');
    AppendJsonString(out, texts[at]);
  }
  out.push_back(']');
}

}  // namespace

ClassVersion RebuildVersion(const CheckChoices& choices) {
  // The carried byte goes in beside the reading because a reseed keeps it; the same reading with
  // another byte could draw other problems.
  return MakeJobAt(OneVersionSet(choices), choices.reading, choices.carried);
}

CheckSheet RebuildCheckSheet(const CheckChoices& choices) {
  CheckSheet sheet{choices, MakeCheckCode(choices), RebuildVersion(choices), {}, {}};
  const WorkedJob worked = WorkJob(sheet.version.job, SolutionMethod::kDefault);
  sheet.title = Utf8Of(worked.job.title);
  for (const WorkedProblem& problem : worked.problems) {
    CheckProblem& shown = sheet.problems.emplace_back();
    shown.number = problem.printed.number;
    for (const std::string& line : problem.printed.lines) shown.lines.push_back(Utf8Of(line));
    for (const std::string& step : problem.steps) shown.working.push_back(Utf8Of(step));
    // Both lists start as the exact answer. The loop below replaces a printed real part with the
    // number the key shows, where that text parses and the exact answer has no imaginary part;
    // other entries stay exact.
    shown.answer = {choices.worksheet, worked.style, problem.answer, problem.answer};
    for (std::size_t at = 0; at < problem.answer.size() && at < problem.printed.answers.size(); ++at) {
      const std::optional<ExactRational> printed = ParseExactRational(AnswerValue(problem.printed.answers[at]));
      if (printed && problem.answer[at].imaginary.Sign() == 0) shown.answer.printed[at].real = *printed;
    }
  }
  return sheet;
}

std::string CheckSheetJson(const CheckSheet& sheet) {
  std::string json = "{\"code\":";
  AppendJsonString(json, sheet.code);
  json += ",\"sheet\":";
  const std::string& number = sheet.version.sheet_number;
  const std::size_t digits = number.find_first_not_of(' ');
  // Drops the padding on the left, so "  823" is given as "823"; a number of blanks alone is left
  // whole.
  AppendJsonString(json, digits == std::string::npos ? number : number.substr(digits));
  json += ",\"title\":";
  AppendJsonString(json, sheet.title);
  json += ",\"policy\":";
  AppendJsonString(json, CheckPolicyName(sheet.choices.policy));
  json += ",\"rules\":";
  AppendJsonString(json, kAnswerRules);
  json += ",\"problems\":[";
  for (std::size_t at = 0; at < sheet.problems.size(); ++at) {
    const CheckProblem& problem = sheet.problems[at];
    if (at > 0) json.push_back(',');
    json += "{\"number\":" + std::to_string(problem.number) + ",\"lines\":";
    AppendJsonStrings(json, problem.lines);
    // Under kAnswers neither field is written, and the answer has no field under any policy. The
    // hint needs at least one step in working, since front() of an empty vector is undefined.
    if (sheet.choices.policy == CheckPolicy::kHints) {
      json += ",\"hint\":";
      AppendJsonString(json, problem.working.front());
    } else if (sheet.choices.policy == CheckPolicy::kWorking) {
      json += ",\"working\":";
      AppendJsonStrings(json, problem.working);
    }
    json.push_back('}');
  }
  return json + "]}";
}

std::string VerdictJson(const Verdict& verdict) {
  // Indexed by the enumerator's value, so the names must stay in the order of VerdictKind.
  static constexpr const char* kKinds[] = {"right", "wrong", "incomplete", "unreadable"};
  std::string json = "{\"kind\":\"" + std::string(kKinds[static_cast<int>(verdict.kind)]) + "\",\"text\":";
  AppendJsonString(json, verdict.text);
  return json + "}";
}

}  // namespace quorvane
