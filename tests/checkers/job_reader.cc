/*
 * Reads a printed job line by line and gathers departures from the expected layout as faults
 * instead of stopping at the first. The constructor splits the job into lines, and Next, Peek and
 * Expect work on them through the shared position at_. ReadWorksheetHeading stores the sheet
 * number and level, which the answer key's headings are then held to, so the worksheet has to be
 * read before the key.
 */
#include "job_reader.h"

#include <cmath>
#include <numeric>
#include <regex>

namespace quorvane::testing_support {

// Lowest terms with the sign on top: 6/-4 becomes -3/2. Only 0/0 has a divisor of 0, and it gives
// 0/1, as does 0/5.
Rational Normalised(std::int64_t numerator, std::int64_t denominator) {
  if (denominator < 0) numerator = -numerator, denominator = -denominator;
  const std::int64_t divisor = std::gcd(numerator, denominator);
  return divisor == 0 ? Rational{0, 1} : Rational{numerator / divisor, denominator / divisor};
}

JobReader::JobReader(std::string_view job) {
  std::size_t start = 0;
  while (start < job.size()) {
    const std::size_t end = job.find("\r\n", start);
    if (end == std::string_view::npos) {
      Fault("the job does not end with a carriage return and line feed");
      lines_.emplace_back(job.substr(start));
      break;
    }
    lines_.emplace_back(job.substr(start, end - start));
    start = end + 2;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].size() > 80) Fault("line " + std::to_string(i + 1) + " is longer than 80 characters");
    // The split used up each CR and LF pair, so one found here stands alone.
    if (lines_[i].find_first_of("\r\n") != std::string::npos) {
      Fault("line " + std::to_string(i + 1) + " holds a bare line break");
    }
  }
}

void JobReader::Fault(const std::string& text) {
  // Faults past the twentieth are dropped, so a job that slips by one line does not flood the
  // report.
  if (faults_.size() < 20) faults_.push_back(text);
}

// At the end at_ stays put and the marker is returned each time, so reading too far shows up as a
// mismatch and not as an access out of range.
std::string JobReader::Next() { return at_ < lines_.size() ? lines_[at_++] : std::string("<end of job>"); }

std::string JobReader::NextPadded() {
  std::string line = Next();
  if (line.size() < 80) line.resize(80, ' ');
  return line;
}

const std::string& JobReader::Peek(std::size_t ahead) const {
  static const std::string kNothing = "<end of job>";
  return at_ + ahead < lines_.size() ? lines_[at_ + ahead] : kNothing;
}

void JobReader::Expect(const std::string& wanted, const std::string& what) {
  const std::string line = Next();
  // Next() has already moved at_ on, so it is the number of the line just read, counted from 1.
  if (line != wanted) Fault(what + " at line " + std::to_string(at_) + ": \"" + line + "\", wanted \"" + wanted + "\"");
}

void JobReader::ExpectBlankLines(int count, const std::string& what) {
  for (int k = 0; k < count; ++k) Expect("", what);
}

std::vector<std::string> JobReader::ReadJob(JobSummary& summary) {
  ReadWorksheet();
  ReadKey();
  if (!AtEnd()) Fault("lines follow the closing sequence");
  summary.sheet_number = sheet_number_;
  summary.level = level_;
  return faults_;
}

std::string JobReader::ReadWorksheetTitle(const std::string& worksheet, const std::vector<std::string>& captions,
                                          JobSummary& summary) {
  const std::string title = ReadWorksheetHeading();
  // Starts at 1 because a kind of 0 stands for no match; captions[0] is not compared, and
  // summary.kind must come in as 0.
  for (std::size_t kind = 1; kind < captions.size(); ++kind) {
    if (title == worksheet + captions[kind]) summary.kind = static_cast<int>(kind);
  }
  if (summary.kind == 0) Fault("unknown worksheet title \"" + title + "\"");
  summary.worksheet_pages = 1;
  return title;
}

std::string JobReader::ReadWorksheetHeading() {
  Expect(std::string(39, ' '), "first line");
  Expect("", "heading");
  Expect(kDateLine, "date line");
  ExpectBlankLines(2, "heading");
  const std::string title = Next();
  const std::string sheet_line = Next();
  std::smatch match;
  if (std::regex_match(sheet_line, match, std::regex(R"(SHEET # (.{4}) - LEVEL: ([1-5]))"))) {
    sheet_number_ = match[1];
    level_ = std::stoi(match[2]);
  } else {
    Fault("sheet line \"" + sheet_line + "\"");
  }
  Expect(std::string(80, '='), "rule under the heading");
  return title;
}

std::string JobReader::ZoneHeading(const std::string& title) const {
  std::string line = title;
  // Pads to the next multiple of 14 with at least one space: 10 characters get 4 more, and 14 get
  // a further 14.
  line.append(14 - line.size() % 14, ' ');
  return line + "SHEET # " + sheet_number_;
}

bool JobReader::ReadContinuationHeading(const std::string& title) {
  // Looks ahead without consuming, so on false the lines are still there for the next reader.
  if (Peek(3).rfind(title, 0) != 0) return false;
  ExpectBlankLines(3, "continuation heading");
  Expect(ZoneHeading(title), "continuation title");
  Expect("", "continuation heading");
  Expect(kDateLine, "continuation date line");
  ExpectBlankLines(4, "continuation heading");
  return true;
}

bool JobReader::WorksheetEnds(const std::string& title, int& pages) {
  for (;;) {
    if (AtEnd()) {
      Fault("the worksheet has no final form feed");
      return true;
    }
    // False means more of the worksheet follows. A form feed is used up either way, and ends the
    // worksheet unless a continuation heading comes after it.
    if (Peek() != "\f") return false;
    Next();
    if (!ReadContinuationHeading(title)) return true;
    ++pages;
  }
}

void JobReader::ReadKeyHeading(const std::string& key_title, int count, bool with_level) {
  ExpectBlankLines(4, "answer key heading");
  Expect(std::string(40 - key_title.size() / 2 - 1, ' ') + key_title, "answer key title");
  Expect("", "answer key heading");
  Expect("SHEET # " + sheet_number_ + (with_level ? " - LEVEL: " + std::to_string(level_) : ""),
         "answer key sheet line");
  Expect("", "answer key heading");
  std::string grades(18, ' ');
  const char* letters[] = {"A", "B", "C", "D"};
  const int shares[] = {9, 8, 7, 6};
  for (int g = 0; g < 4; ++g) {
    // count × share / 10 to the nearest whole number; counts are even, so never a half
    const int needed = static_cast<int>(std::lround(count * shares[g] / 10.0));
    grades += std::string(g == 0 ? "" : "   ") + letters[g] + " = " + std::to_string(needed) + " ";
  }
  Expect(grades, "grade line");
  Expect(std::string(80, '='), "rule under the answer key heading");
  Expect("", "answer key heading");
}

void JobReader::ReadKeyContinuation(const std::string& key_title) {
  Expect(ZoneHeading(key_title), "continuation answer key title");
  ExpectBlankLines(4, "continuation answer key heading");
}

void JobReader::EndAnswerPair(int number, int per_page, const std::string& key_title, JobSummary& summary) {
  ExpectBlankLines(2, "space after answers " + std::to_string(number));
  // The pair is answers `number` and `number` + 1. With 20 to a page and a count of 40, 19 brings
  // a form feed and a continuation heading, 39 the form feed alone.
  if ((number + 1) % per_page != 0) return;
  Expect("\f", "form feed after answer " + std::to_string(number + 1));
  if (number + 1 < summary.count) {
    ReadKeyContinuation(key_title);
    ++summary.key_pages;
  }
}

}  // namespace quorvane::testing_support
