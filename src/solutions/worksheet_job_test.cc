/*
 * Feeds golden jobs, whole or spoiled in one place, through the solutions code and checks what
 * comes out. WorkedSolutionsJob takes a file's bytes at once, while JobsSolutions takes them in
 * pieces through Read, hands each job's solutions to a callback and needs Finish to judge the end
 * of the file. Faults are expected as SolutionsError, in the first test with their exact wording.
 */
#include "solutions/worksheet_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job_files.h"
#include "solutions/solutions.h"

namespace quorvane {
namespace {

using testing_support::GoldenJob;
using testing_support::Replaced;

// The search goes on after the text just put in, so a replacement may contain what it replaces:
// turning CR LF into CR CR LF would otherwise find the new CR LF again and never end. `from` must
// not be empty.
std::string EveryReplaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Takes a character's length from its lead byte, then checks the bytes that follow. "²" is C2 B2:
// C2 gives length 2 and B2 has the top bits 10. A raw code page 437 FD gives length 0 and fails,
// as does a four-byte lead.
bool IsUtf8(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t next = 1; next < length; ++next) {
      if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return false;
    }
    at += length;
  }
  return true;
}

// Each fault named as it is, in UTF-8: the job's code page 437 quoted as the terminal
// shows it.
TEST(WorksheetJobReader, NamesTheRealFaultInUtf8) {
  const std::string linear = GoldenJob("linear-kind3-level3-18.prn");
  const std::string quadratic = GoldenJob("quadratic-kind2-level2-12.prn");
  const std::string complex = GoldenJob("quadratic-kind4-level4-24.prn");
  struct Case {
    std::string job;
    const char* message;
  };
  // Blanked answers keep their width, so the key's right half stays in its column. Dropping the
  // last three bytes takes the closing CR LF and the command's last byte, which leaves a complete
  // key without its closing sequence. The last " 13." stands in the key, so cutting there makes
  // problem 13 the first one unanswered.
  const Case cases[] = {
      {Replaced(quadratic, "2.    x\xFD - 8x", "2:    x\xFD - 8x"),
       "not a worksheet job: a problem line reads \"1.    x² + 17x + 66 = 0                2:    x² - 8x - 240 = 0\""},
      {Replaced(quadratic, "x\xFD + 17x + 66 = 0", "x\xFD + 17x + 66 = 1"),
       "sheet 233, problem 1: not a quadratic equation A x² + B x + C = 0"},
      {Replaced(complex, "x = -22 - 12i", "x = -22 - 13i"),
       "sheet 233, problem 1: the key gives x = -22 + 12i, x = -22 - 13i where the working gives x = -22 ± 12i"},
      {Replaced(linear, "x =  14/11", "x =       "), "sheet 824, problem 1: the key's answer is empty"},
      {Replaced(quadratic, "         x =-6 ", "               "), "sheet 233, problem 1: the key's answer is empty"},
      {EveryReplaced(linear, "\r\n", "\n"), "the lines of the job end in LF alone, not CR LF"},
      {EveryReplaced(linear, "\r\n", "\r\r\n"), "the lines of the job end in CR CR LF, not CR LF"},
      {linear + "Dear parents,\r\nthe trip is on Friday.\r\n",
       "text after the whole job of sheet 824 is no worksheet job: its first page names no worksheet"},
      {linear.substr(0, linear.find("ANSWER KEY")), "the job is cut short: it has no answer key"},
      {linear + linear.substr(0, linear.size() - 3),
       "the job after sheet 824 is cut short: it does not end with the key's form feed and symbol-set command"},
      {linear + linear.substr(0, linear.rfind(" 13.")),
       "the job after sheet 824 is cut short: the key has no answer to problem 13"},
      {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", "not a worksheet job: its first page names no worksheet"},
      {"", "not a worksheet job: it prints nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      WorkedSolutionsJob(c.job, SolutionMethod::kDefault);
      ADD_FAILURE() << "no fault found";
    } catch (const SolutionsError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
      EXPECT_TRUE(IsUtf8(error.what()));
    }
  }
}

// Jobs one after the other are worked a job at a time, whatever pieces their bytes come
// in: a closing sequence or a line end split between two pieces is found all the same.
TEST(JobsSolutions, WorkAJobAtATimeFromPiecesOfAnySize) {
  const std::string jobs = GoldenJob("linear-kind1-level1-2.prn") + GoldenJob("quadratic-kind4-level4-24.prn") +
                           GoldenJob("systems-kind3-level2-places2-24.prn");
  const std::string whole = WorkedSolutionsJob(jobs, SolutionMethod::kDefault);
  // With one-byte pieces every CR LF and closing sequence is split, so both are found only through
  // the bytes remembered from earlier pieces.
  for (const std::size_t piece : {1, 2, 9, 10, 11, 4096}) {
    SCOPED_TRACE(piece);
    std::string solutions;
    int handed_on = 0;
    JobsSolutions worked(SolutionMethod::kDefault, [&](std::string_view job) {
      solutions += job;
      ++handed_on;
    });
    for (std::size_t at = 0; at < jobs.size(); at += piece) worked.Read(std::string_view(jobs).substr(at, piece));
    // Counted before Finish, so the last job too must be handed on by its closing sequence and not
    // by the end of the file.
    EXPECT_EQ(handed_on, 3) << "each job's solutions as soon as its key has come";
    worked.Finish();
    EXPECT_EQ(solutions, whole);
  }
}

TEST(JobsSolutions, RefuseAFileThatIsNoJobAtItsFirstPage) {
  std::string letter;
  // The letter holds no form feed, so its lines must overflow a page for Read itself to throw.
  for (int line = 0; line < 70; ++line) letter += "Dear parents, the trip is on Friday.\r\n";
  for (const std::string& first_page : {letter, std::string("\f")}) {
    JobsSolutions worked(SolutionMethod::kDefault, [](std::string_view) {});
    EXPECT_THROW(worked.Read(first_page), SolutionsError) << "refused before the rest of the file is read";
  }
}

// Line ends and blanks after the last job print nothing and are no text; a form feed
// ejects a page, which names no worksheet.
TEST(JobsSolutions, TakeLineEndsAndBlanksAfterTheLastJobButNoPage) {
  const std::string job = GoldenJob("linear-kind1-level1-2.prn");
  // The last LF has no CR before it, yet that is no fault here: a wrong line end is reported only
  // once a worksheet is named or a page has come.
  EXPECT_EQ(WorkedSolutionsJob(job + "\r\n   \n", SolutionMethod::kDefault),
            WorkedSolutionsJob(job, SolutionMethod::kDefault));
  EXPECT_THROW(WorkedSolutionsJob(job + "\r\n\f", SolutionMethod::kDefault), SolutionsError);
}

}  // namespace
}  // namespace quorvane
