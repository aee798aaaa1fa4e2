#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::testing_support {

inline const std::string kDateLine =
    "DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________";

struct Rational {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  bool operator==(const Rational&) const = default;
};
// In lowest terms with a positive denominator.
Rational Normalised(std::int64_t numerator, std::int64_t denominator);

// Reads a printed job line by line, collecting faults; the checkers of each worksheet
// build on it.
class JobReader {
 public:
  explicit JobReader(std::string_view job);

  const std::vector<std::string>& faults() const { return faults_; }

 protected:
  void Fault(const std::string& text);
  std::string Next();
  // Padded to 80 columns, so that a short line fails a check, not the reader.
  std::string NextPadded();
  const std::string& Peek(std::size_t ahead = 0) const;
  bool AtEnd() const { return at_ >= lines_.size(); }
  std::size_t line_number() const { return at_; }
  void Expect(const std::string& wanted, const std::string& what);
  void ExpectBlankLines(int count, const std::string& what);

  // The first page's heading: returns the title; sets the sheet number and level.
  std::string ReadWorksheetHeading();
  // A continuation worksheet page's heading, if one starts here.
  bool ReadContinuationHeading(const std::string& title);
  // `with_level`: the sheet line carries the level, as on the systems key.
  // Before the next problem line of a worksheet: reads page breaks with their continuation
  // headings, counting pages; true once the worksheet's last form feed has been read.
  bool WorksheetEnds(const std::string& title, int& pages);
  void ReadKeyHeading(const std::string& key_title, int count, bool with_level = false);
  void ReadKeyContinuation(const std::string& key_title);
  std::string ZoneHeading(const std::string& title) const;

  std::string sheet_number_;
  int level_ = 0;

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace quorvane::testing_support
