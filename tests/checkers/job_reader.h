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

// What a printed job turned out to hold.
struct JobSummary {
  int count = 0;
  int level = 0;
  int kind = 0;  // the root kind's submenu digit
  std::string sheet_number;
  int worksheet_pages = 0;
  int key_pages = 0;
};

// Reads a printed job line by line, collecting faults; the checkers of each worksheet
// build on it with their own worksheet and key.
class JobReader {
 public:
  explicit JobReader(std::string_view job);
  virtual ~JobReader() = default;

  const std::vector<std::string>& faults() const { return faults_; }

 protected:
  // Reads the whole job, the worksheet, then the key and nothing after; gives `summary`
  // the sheet number and level of the heading.
  std::vector<std::string> ReadJob(JobSummary& summary);
  virtual void ReadWorksheet() = 0;
  virtual void ReadKey() = 0;

  // The first page's heading: returns the title, `worksheet` followed by the caption whose
  // index is the summary's kind (a fault where none is).
  std::string ReadWorksheetTitle(const std::string& worksheet, const std::vector<std::string>& captions,
                                 JobSummary& summary);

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
  // After the answers `number` and `number + 1` of a key with `per_page` answers a page:
  // the space below them and, where the page is full, its form feed and the next page's
  // heading, counted in the summary.
  void EndAnswerPair(int number, int per_page, const std::string& key_title, JobSummary& summary);
  std::string ZoneHeading(const std::string& title) const;

  std::string sheet_number_;
  int level_ = 0;

 private:
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace quorvane::testing_support
