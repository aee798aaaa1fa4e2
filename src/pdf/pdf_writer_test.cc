/*
 * Checks finished PDFs from outside: most tests run the command-line tools through a shell, and a
 * few drive PdfWriter, WriteJobPdf or PdfOutput in this process. What comes out is read back with
 * pdftotext, pdfinfo and a tagged-PDF checker, and compared with the pages that the job reader
 * gives for the same job. Both texts are folded first, so that the comparison is of words and
 * lines and not of exact spacing. The other tests hold the tool to its exit status, to its
 * one-line messages, and to what it leaves in the folder after a refusal, a failed write or a
 * signal. Files are made in the fixture's own temporary folder, which several tests list
 * afterwards to find leftovers.
 */
#include "pdf/pdf_writer.h"
#include "pdf/pdf_output.h"
#include "pdf/system_paper.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#include "check/check_code.h"
#include "check/check_sheet.h"
#include "job_files.h"
#include "pdf/free_type_face_test.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "solutions/solutions.h"

namespace quorvane {
namespace {

using testing_support::GoldenJob;
using testing_support::ReadFile;

// 6 mm, the least a printer's unprintable edge leaves.
constexpr double kSixMillimetres = 6 / 25.4 * 72;

// The helpers are static, as they need nothing but the paths given to them; the folder is the only
// state of a test. A test that lists the folder counts on nothing being there but what it wrote
// itself.
class PdfTest : public testing::Test {
 protected:
  // Runs `command` through the shell, so that it may hold variable settings, redirections and
  // "&&". Only standard output comes back; a caller that wants the messages too adds 2>&1.
  static std::string Output(const std::string& command, int* status = nullptr) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads to the end of the output before pclose waits for the command; waiting first could hang
    // for good once a long output had filled the pipe.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int result = pclose(pipe);
    // An exit status is 0 or more, so -1 stands apart from every one of them: the command did not
    // end by exiting.
    if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return text;
  }

  // Single quotes keep blanks and dollar signs in a path from the shell. The path itself must hold
  // no single quote, which would end the quoting early.
  static std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

  // quorvane-pdf on `job`, writing `pdf`, under PAPERSIZE=`paper`; its standard error.
  static std::string MakePdf(const std::filesystem::path& job, const std::filesystem::path& pdf, int& status,
                             const std::string& paper = "letter") {
    // The setting before the command holds for this one run and overrides what the tests were
    // started with. Standard output is in the returned text as well, so "" means that the tool
    // said nothing at all.
    return Output("PAPERSIZE=" + paper + " " + QUORVANE_PDF_TOOL + " " + Quoted(job) + " " + Quoted(pdf) + " 2>&1",
                  &status);
  }

  // A page's lines with runs of blanks folded and empty lines left out, which is what a
  // text extraction of a PDF can be compared by.
  static std::vector<std::string> Folded(const std::string& page) {
    // For example "  1.   x = 4  " becomes "1. x = 4". Both sides of a comparison must go through
    // here, since pdftotext spaces columns by its own reckoning.
    std::vector<std::string> lines;
    std::istringstream stream(page);
    for (std::string line; std::getline(stream, line);) {
      std::string folded;
      for (char c : line) {
        // A blank is dropped at the start of a line or after another blank; at most one is then
        // left at the end, which the loop below takes off.
        if (c == ' ' && (folded.empty() || folded.back() == ' ')) continue;
        folded += c;
      }
      while (!folded.empty() && folded.back() == ' ') folded.pop_back();
      // A line of blanks alone has folded to nothing by now and goes the same way as an empty one.
      if (!folded.empty()) lines.push_back(folded);
    }
    return lines;
  }

  // The job's pages that print something, as a line printer gives them, in UTF-8.
  static std::vector<std::string> PrintedTexts(const std::string& job) {
    // The expected side of the page comparisons: it comes from the job by ReadPrintedPages,
    // without any PDF.
    std::vector<std::string> pages;
    for (const PrintedPage& page : ReadPrintedPages(job)) {
      std::string text;
      for (const std::u32string& line : page) text += Utf8(line) + "\n";
      // The writer leaves out pages that print nothing, so they are dropped here too; otherwise
      // every page after such a one would be compared with the wrong page of the PDF.
      if (!Folded(text).empty()) pages.push_back(text);
    }
    return pages;
  }

  // The text of each page of `pdf`, by pdftotext, which ends every page with a form feed. A blank
  // page gives an entry with no words, so the size is the PDF's page count.
  static std::vector<std::string> ExtractedPages(const std::filesystem::path& pdf) {
    const std::string text = Output("pdftotext -layout " + Quoted(pdf) + " -");
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Cuts at each form feed and goes on just after it; what follows the last one belongs to no
    // page and is dropped.
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
      pages.push_back(text.substr(start, end - start));
    }
    return pages;
  }

  // A field of pdfinfo's report, such as "Pages" or "Title".
  static std::string InfoField(const std::filesystem::path& pdf, const std::string& name) {
    // The line end put in front lets the first field be found like the others: a name counts only
    // at the start of a line and with its colon, so "Pages" is not taken for "Page size". The
    // result is "" when the field is missing.
    const std::string info = "\n" + Output("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return "";
    // Skips the line end, the name and the colon (the name's length and 2), then the blanks that
    // pdfinfo lines its values up with.
    const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
  }

  // Binary, so that the carriage returns and form feeds of a job reach the file as they are. The
  // stream is a temporary that closes at the end of the statement, so the file is complete before
  // a tool is started on it; a file already there is overwritten.
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Must stay above folder_, which is initialised from it: members are initialised in the order of
  // their declaration.
  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

// Three checks for each job: the page count that pdfinfo gives, the title where the case names
// one, and the folded text of every page against the job's own.
TEST_F(PdfTest, EveryWorksheetsJobComesBackPageForPageFromItsPdf) {
  struct Case {
    const char* job;
    int pages;
    const char* title;
  };
  const Case cases[] = {
      // 32 linear problems: two worksheet pages and one key page; the empty page that the
      // closing form feed ejects after the key's own page break is left out.
      {"linear-kind4-level4-32.prn", 3, "LINEAR EQUATIONS - DECIMAL ROOTS, sheet 824"},
      {"linear-kind1-level1-2.prn", 2, "LINEAR EQUATIONS - WHOLE ROOTS, sheet 824"},
      {"quadratic-kind3-level3-14.prn", 3, "QUADRATIC EQUATIONS - FRACTIONAL ROOTS, sheet 932"},
      {"quadratic-kind4-level4-24.prn", 3, nullptr},
      {"systems-kind3-level2-places2-24.prn", 3, nullptr},
      {"systems-kind2-level3-100.prn", 14, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    // The same name for every case, so from the second case on the tool also has to replace a PDF
    // that is already there.
    const std::filesystem::path pdf = folder_ / "job.pdf";
    int status = 0;
    const std::string said = MakePdf(std::string(QUORVANE_GOLDEN_DIR) + "/" + c.job, pdf, status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(InfoField(pdf, "Pages"), std::to_string(c.pages));
    if (c.title != nullptr) {
      EXPECT_EQ(InfoField(pdf, "Title"), c.title);
    }
    const std::vector<std::string> extracted = ExtractedPages(pdf);
    const std::vector<std::string> printed = PrintedTexts(GoldenJob(c.job));
    // An ASSERT and not an EXPECT, as the loop below uses one index for both lists.
    ASSERT_EQ(extracted.size(), printed.size());
    for (std::size_t page = 0; page < printed.size(); ++page) {
      EXPECT_EQ(Folded(extracted[page]), Folded(printed[page])) << "page " << page + 1;
    }
  }
}

// Every word's box by pdftotext -bbox: x and y from the page's top left, in points.
struct WordBox {
  // Counted from 1, as the messages of failed checks give it.
  int page;
  double x_min, y_min, x_max, y_max;
};

// Reads the report line by line, counting a page at each "<page " line, so that the words after it
// carry that page's number. Lines of any other kind give no box.
std::vector<WordBox> WordBoxes(const std::string& html) {
  std::vector<WordBox> boxes;
  int page = 0;
  std::istringstream lines(html);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    WordBox box{page, 0, 0, 0, 0};
    // sscanf returns 4 only if all four numbers were read, which leaves out every line that is not
    // a word's. The blank that begins the format matches any indentation, or none.
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box.x_min, &box.y_min,
                    &box.x_max, &box.y_max) == 4) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

// Runs two jobs on two papers, and holds every word's box against the four edges and against the
// height of the first word's box.
TEST_F(PdfTest, TheTextKeepsSixMillimetresFromEveryEdgeAtOneScaleOnA4AndLetter) {
  // The widest lines the worksheets print (the date line, the rules) and a full form.
  std::string full_form;
  // Fills every column of every line, so the text reaches as far to the right and as far down as a
  // form allows.
  for (int line = 0; line < kFormLines; ++line) full_form += std::string(kPrintedColumns, 'W') + "\r\n";
  // The short page after the full one is there for the scale: fitted to its own text it would come
  // out larger, and the height check below would fail.
  Write(folder_ / "full.prn", full_form + "\f" + "  short page\r\n");
  struct Case {
    const char* paper;
    double width, height;
  };
  // Sizes in points. Less 6 mm, which is 17.008 points, the right limit is 578.268 on A4 and
  // 594.992 on letter, and the lower limit is 824.882 and 774.992.
  for (const Case& paper : {Case{"a4", 595.276, 841.89}, Case{"letter", 612, 792}}) {
    for (const std::string& job : {std::string(QUORVANE_GOLDEN_DIR) + "/quadratic-kind2-level5-100.prn",
                                  (folder_ / "full.prn").string()}) {
      SCOPED_TRACE(std::string(paper.paper) + " " + job);
      const std::filesystem::path pdf = folder_ / "margins.pdf";
      int status = 0;
      // The text compared is all that the tool said, so a warning fails the test even when the
      // status is 0.
      ASSERT_EQ(MakePdf(job, pdf, status, paper.paper), "");
      ASSERT_EQ(status, 0);
      const std::vector<WordBox> boxes = WordBoxes(Output("pdftotext -bbox " + Quoted(pdf) + " -"));
      ASSERT_FALSE(boxes.empty());
      // The first word sets the height for the whole PDF. This needs at least one box, which the
      // ASSERT above makes sure of.
      const double height = boxes.front().y_max - boxes.front().y_min;
      for (const WordBox& box : boxes) {
        EXPECT_GE(box.x_min, kSixMillimetres) << "page " << box.page;
        EXPECT_GE(box.y_min, kSixMillimetres) << "page " << box.page;
        EXPECT_LE(box.x_max, paper.width - kSixMillimetres) << "page " << box.page;
        EXPECT_LE(box.y_max, paper.height - kSixMillimetres) << "page " << box.page;
        EXPECT_NEAR(box.y_max - box.y_min, height, 0.01) << "the same scale on every page " << box.page;
      }
    }
  }
}

// Uses the constructor that takes a face. The page is as wide as a form can be, so its lines
// should touch both margins, not merely stay inside them.
TEST_F(PdfTest, ASecondFaceIsLaidOutByItsOwnAdvanceToTheMarginsExactly) {
  // Liberation Mono is narrower than DejaVu Sans Mono: a full form fills A4's width by it.
  const PdfFace face(FontBytes(kSecondFontPath));
  // No blanks in the lines, so pdftotext finds one word on each and the number of boxes is the
  // number of lines.
  PrintedPage page(kFormLines, std::u32string(kPrintedColumns, U'W'));
  MemorySink pdf;
  PdfWriter writer(pdf, "the PDF", kA4, face);
  writer.AddPage(page);
  // Must come before the bytes are taken: until Finish the pages are set and written on the
  // writer's own threads, and the end of the PDF is not there yet.
  writer.Finish();
  Write(folder_ / "second.pdf", pdf.bytes());
  const std::vector<WordBox> boxes = WordBoxes(Output("pdftotext -bbox " + Quoted(folder_ / "second.pdf") + " -"));
  ASSERT_EQ(boxes.size(), static_cast<std::size_t>(kFormLines));
  for (const WordBox& box : boxes) {
    // The margin is measured from both edges: the left side of the box lies on it, and the right
    // side lies as far from the paper's other edge.
    EXPECT_NEAR(box.x_min, PageLayout::kMarginPoints, 0.05);
    EXPECT_NEAR(box.x_max, kA4.width_points - PageLayout::kMarginPoints, 0.05) << "PDF widths are rounded";
  }
}

TEST_F(PdfTest, PagesThatPrintNothingAreLeftOutAndAPageLongerThanTheFormGoesOn) {
  // Page by page: "first", then a page with nothing, then one with only line ends and blanks, then
  // 70 lines. The 70 lines run over the form's end, 66 on one page and 4 on the next, and the two
  // form feeds at the end add nothing, which makes 3 pages.
  std::string job = "first\r\n\f\f\r\n  \r\n\f";
  for (int line = 1; line <= 70; ++line) job += "line " + std::to_string(line) + "\r\n";
  job += "\f\f";
  Write(folder_ / "job.prn", job);
  int status = 0;
  ASSERT_EQ(MakePdf(folder_ / "job.prn", folder_ / "job.pdf", status), "");
  const std::vector<std::string> pages = ExtractedPages(folder_ / "job.pdf");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(Folded(pages[0]), std::vector<std::string>{"first"});
  EXPECT_EQ(Folded(pages[1]).back(), "line 66");
  EXPECT_EQ(Folded(pages[2]).front(), "line 67");
}

// Takes the paper from its three sources in turn: by name in this process, from the file that
// PAPERCONF names, and from PAPERSIZE, each with a name that is known and one that is not.
TEST_F(PdfTest, ThePaperIsTheOneLibpaperNamesAndAnUnknownOneMakesNoPdf) {
  // Half a point either way is let pass here, while the letter and legal sizes below must agree
  // exactly.
  EXPECT_NEAR(PaperSizeNamed("A4").width_points, kA4.width_points, 0.5);
  EXPECT_EQ(PaperSizeNamed("letter").height_points, kLetter.height_points);
  // Legal paper is 14 inches high, and 14 x 72 is 1008 points.
  EXPECT_EQ(PaperSizeNamed("legal").height_points, 1008);
  EXPECT_THROW(PaperSizeNamed("napkin"), std::runtime_error);

  // The comment line shows that the reader has to pass over lines beginning with # to reach the
  // name.
  Write(folder_ / "papersize", "# the system's paper\nlegal\n");
  Write(folder_ / "job.prn", "text\r\n");
  int status = 0;
  // PAPERSIZE is taken out of the environment, since a setting from whoever runs the tests would
  // otherwise decide in place of the file.
  EXPECT_EQ(Output("env -u PAPERSIZE PAPERCONF=" + Quoted(folder_ / "papersize") + " " + QUORVANE_PDF_TOOL + " " +
                   Quoted(folder_ / "job.prn") + " " + Quoted(folder_ / "legal.pdf") + " 2>&1"),
            "");
  EXPECT_NE(InfoField(folder_ / "legal.pdf", "Page size").find("612 x 1008"), std::string::npos);

  // An empty PAPERSIZE is no setting; a name libpaper does not know is refused before
  // anything is read, naming where it came from.
  EXPECT_EQ(Output("PAPERSIZE= PAPERCONF=" + Quoted(folder_ / "papersize") + " " + QUORVANE_PDF_TOOL + " " +
                   Quoted(folder_ / "job.prn") + " " + Quoted(folder_ / "empty-setting.pdf") + " 2>&1", &status),
            "");
  EXPECT_EQ(status, 0);
  EXPECT_NE(InfoField(folder_ / "empty-setting.pdf", "Page size").find("612 x 1008"), std::string::npos);
  Write(folder_ / "napkin-paper", "napkin\n");
  const struct {
    std::string environment;
    std::string said;
  } refused[] = {
      {"PAPERSIZE=napkin",
       "quorvane-pdf: PAPERSIZE=napkin is not a paper size libpaper knows; set one such as a4 or letter (see "
       "papersize(5))\n"},
      {"PAPERSIZE= PAPERCONF=" + Quoted(folder_ / "napkin-paper"),
       "quorvane-pdf: the paper size \"napkin\" in " + (folder_ / "napkin-paper").string() +
           " is not one libpaper knows; set one such as a4 or letter (see papersize(5))\n"},
  };
  // Each case's settings are given to env after PAPERSIZE has been unset, so they are the only
  // ones the tool sees.
  for (const auto& c : refused) {
    EXPECT_EQ(Output("env -u PAPERSIZE " + c.environment + " " + QUORVANE_PDF_TOOL + " " + Quoted(folder_ / "job.prn") +
                         " " + Quoted(folder_ / "napkin.pdf") + " 2>&1",
                     &status),
              c.said);
    // The same status as for wrong arguments, since it is the settings that are refused and not
    // the job.
    EXPECT_EQ(status, 2);
  }
  // Checked once after both refusals, as they name the same output.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "napkin.pdf"));
}

// Help and version are read from standard output alone, while the refusals are read with standard
// error included.
TEST_F(PdfTest, TheCommandAnswersHelpAndVersionAndRefusesAWrongUseInOneLine) {
  const std::string tool = QUORVANE_PDF_TOOL;
  int status = 0;
  EXPECT_NE(Output(tool + " --help", &status).find("usage: quorvane-pdf JOB.prn OUT.pdf"), std::string::npos);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Output(tool + " --version", &status), std::string("quorvane-pdf ") + QUORVANE_VERSION + "\n");
  EXPECT_EQ(status, 0);
  // These pass through the shell, so '' reaches the tool as an empty argument and "" as no
  // argument at all.
  for (const char* arguments : {"", "one", "a b c", "--frobnicate a b", "--print", "--print a b c", "--queue q a b",
                                "--print --queue", "--print --queue '' a", "--wait 5 a b", "--print --wait 0 a",
                                "--print --wait 2s a", "--reason-fd=x a b", "--reason-fd=999 a b", "a ''",
                                "--print a ''"}) {
    const std::string said = Output(tool + " " + std::string(arguments) + " 2>&1", &status);
    // A job that cannot be read gives status 1 instead, so 2 shows that the arguments themselves
    // were refused.
    EXPECT_EQ(status, 2) << arguments;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// What quorvane-pdf does with outputs that are not a plain new file, and with jobs that
// hold nothing to print: each case its status, the words of its message, and what is left.
TEST_F(PdfTest, OutputsThatAreNotPlainFilesAreNeverReplacedAndEmptyJobsMakeNoPdf) {
  // Kept in memory to compare with the file at the end: two of the cases name the job as its own
  // output, and it must come through unchanged.
  const std::string job_text = GoldenJob("linear-kind1-level1-2.prn");
  Write(folder_ / "job.prn", job_text);
  Write(folder_ / "target.pdf", "someone's file");
  std::filesystem::create_symlink(folder_ / "target.pdf", folder_ / "link.pdf");
  std::filesystem::create_hard_link(folder_ / "job.prn", folder_ / "hard.prn");
  std::filesystem::create_directory(folder_ / "a-folder");
  Write(folder_ / "empty.prn", "");
  Write(folder_ / "blank.prn", "\f\f  \r\n\f");
  struct Case {
    std::string job;
    std::string output;
    int status;
    std::string said;
  };
  // The statuses tell the kinds apart: 4 for an output that is refused, 3 for a write that fails,
  // 1 for a job that cannot be read or prints nothing, and 0 for a PDF made.
  const Case cases[] = {
      {"job.prn", "link.pdf", 4, "Device unavailable (" + (folder_ / "link.pdf").string() + " is a symbolic link"},
      {"job.prn", "job.prn", 4, "is the job itself"},
      {"job.prn", "hard.prn", 4, "is the job itself"},
      {"job.prn", "a-folder", 4, "not a regular file"},
      {"job.prn", "/dev/full", 3, "Out of paper (writing /dev/full: No space left on device)"},
      {"job.prn", "/dev/null", 0, ""},
      {"empty.prn", "out.pdf", 1, "empty.prn is an empty job; no PDF made"},
      {"blank.prn", "out.pdf", 1, "blank.prn prints nothing; no PDF made"},
      {"missing.prn", "out.pdf", 1, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job + " " + c.output);
    int status = 0;
    // Outputs that begin with a slash are devices and stay as they are; the others are names in
    // the test's folder.
    const std::filesystem::path output = c.output[0] == '/' ? std::filesystem::path(c.output) : folder_ / c.output;
    const std::string said = MakePdf(folder_ / c.job, output, status);
    EXPECT_EQ(status, c.status);
    // Only a part of the message is compared. For /dev/null the part is "", which any text
    // contains, so the status is what counts there.
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  // The link's target keeps its text and the link is still a link, so the tool neither wrote
  // through it nor put a file in its place.
  EXPECT_EQ(ReadFile(folder_ / "target.pdf"), "someone's file");
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.pdf"));
  EXPECT_EQ(ReadFile(folder_ / "job.prn"), job_text);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.pdf"));
  // The tool's temporary files have names that begin with a dot, and nothing else in this folder
  // does.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a partial PDF was left: " << entry.path();
  }

  // A FIFO stays a FIFO, and its reader gets the whole PDF.
  ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
  std::string received;
  // Reads on a thread of its own, because opening a FIFO to write waits for a reader and MakePdf
  // returns only once the tool has ended. With both on one thread neither would get on.
  std::thread reader([&] { received = ReadFile(folder_ / "fifo"); });
  int status = 0;
  EXPECT_EQ(MakePdf(folder_ / "job.prn", folder_ / "fifo", status), "");
  // After the join `received` belongs to this thread again; reading it any earlier would race with
  // the reader.
  reader.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(received.substr(0, 5), "%PDF-");
  EXPECT_NE(received.find("%%EOF"), std::string::npos);
  // lstat looks at the name itself and not at what a link there may point to, so the check also
  // fails if the FIFO was replaced.
  struct stat fifo {};
  ASSERT_EQ(lstat((folder_ / "fifo").c_str(), &fifo), 0);
  EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
}

// 255 bytes is the usual limit for one name in a folder, so a temporary file cannot simply take a
// longer form of the output's name.
TEST_F(PdfTest, AnOutputNameOfUpTo255BytesIsWritten) {
  Write(folder_ / "job.prn", GoldenJob("linear-kind1-level1-2.prn"));
  // A temporary name made of a dot, the name, a dot and mkstemp's six characters is 8 bytes longer
  // than the name: 255 for 247, which just fits, and 256 for 248, which does not. The last is the
  // longest name that can be asked for.
  for (const std::size_t length : {247u, 248u, 251u, 255u}) {
    SCOPED_TRACE(length);
    // ".pdf" is 4 of the bytes, so the whole name is `length` bytes long.
    const std::string name = std::string(length - 4, 'p') + ".pdf";
    int status = 0;
    EXPECT_EQ(MakePdf(folder_ / "job.prn", folder_ / name, status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(folder_ / name).rfind("%PDF-", 0), 0u);
    std::filesystem::remove(folder_ / name);
  }
}

// Opening a FIFO to write waits as long as nobody reads it, so without a time limit the program
// would hang here.
TEST_F(PdfTest, AFifoThatNoProgramReadsIsGivenUpOnAsADeviceTimeout) {
  const std::filesystem::path fifo = folder_ / "unread";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  try {
    // The limit is cut to 100 ms to keep the test quick. The constructor itself must throw, before
    // there is any sink to write to.
    PdfOutput output(fifo, {}, std::chrono::milliseconds(100));
    ADD_FAILURE() << "a FIFO with no reader was opened";
  } catch (const PrinterFailure& failure) {
    // The kind tells this from an output that is refused, and the reason has to name the FIFO so
    // that the user knows which one was waited for.
    EXPECT_EQ(failure.kind(), kDeviceTimeout);
    EXPECT_NE(failure.reason().find(fifo.string()), std::string::npos) << failure.reason();
  }
}

// The job comes through a FIFO, so quorvane-pdf is stopped with its temporary file made
// and half the job set.
TEST_F(PdfTest, StoppedByASignalMidWayItLeavesNoTemporaryFile) {
  // Only half of this is sent, so that the tool is still waiting for the rest when the signal
  // comes.
  const std::string job = GoldenJob("systems-kind2-level3-100.prn");
  const std::filesystem::path fifo = folder_ / "job.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // If the tool dies early, writing to the FIFO would raise SIGPIPE in the test program and end
  // it; ignored, the write just fails and the check reports it. The old handling is put back at
  // the end.
  const auto ignored_pipe = std::signal(SIGPIPE, SIG_IGN);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(signal_number);
    std::string tool = QUORVANE_PDF_TOOL, input = fifo.string(), output = (folder_ / "out.pdf").string();
    // posix_spawn takes pointers to changeable characters, so the arguments point into the strings
    // above, which must outlive the call.
    char* arguments[] = {tool.data(), input.data(), output.data(), nullptr};
    // Not ignored, even where the tests run in the background.
    posix_spawnattr_t defaults;
    // A signal that is ignored stays ignored in a program started from here, and SIGPIPE is
    // ignored by this very test. The attributes put the signal of this round back to its default
    // in the child.
    posix_spawnattr_init(&defaults);
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, signal_number);
    posix_spawnattr_setsigdefault(&defaults, &stopping);
    posix_spawnattr_setflags(&defaults, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, tool.c_str(), nullptr, &defaults, arguments, environ), 0);
    posix_spawnattr_destroy(&defaults);
    // Waits until the tool has opened the FIFO to read, so the tool is surely running after this
    // line.
    const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(write(writer, job.data(), job.size() / 2), static_cast<ssize_t>(job.size() / 2));
    bool temporary_made = false;
    // Looks every 5 ms for up to 10 seconds. A signal sent before the temporary file exists would
    // prove nothing about its removal.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !temporary_made && std::chrono::steady_clock::now() < deadline;) {
      for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        // rfind from position 0 finds the text only at the very start of the name. One sighting is
        // enough, so the flag stays set.
        temporary_made = temporary_made || entry.path().filename().string().rfind(".out.pdf.", 0) == 0;
      }
      if (!temporary_made) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(temporary_made);
    kill(child, signal_number);
    int status = 0;
    // The writing end is still open during this wait. Closed sooner, it would end the job for the
    // tool, which might then finish by itself before the signal took effect.
    waitpid(child, &status, 0);
    close(writer);
    // The tool has to end by the signal itself and not by an exit status, so that a shell or
    // another parent can see that it was stopped.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    std::vector<std::string> left;
    // The FIFO is the test's own; anything beside it is a temporary file or a PDF that was left.
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"job.fifo"});
  }
  std::signal(SIGPIPE, ignored_pipe);
}

// Runs the failing job twice: once for the message on standard error, and once for the reason that
// a calling program gets on a descriptor of its choice.
TEST_F(PdfTest, AFullDiskIsOutOfPaperAndLeavesNoPartialPdf) {
  // The file-size limit makes a write fail as a full disk does, once 4 KB are written.
  int status = 0;
  const std::string said =
      Output("cd " + Quoted(folder_) + " && trap '' XFSZ && ulimit -f 8 && PAPERSIZE=a4 " + QUORVANE_PDF_TOOL + " " +
                 Quoted(std::string(QUORVANE_GOLDEN_DIR) + "/systems-kind2-level3-100.prn") + " out.pdf 2>&1",
             &status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(said.rfind("quorvane-pdf: Out of paper (writing ", 0), 0u) << said;
  // The system's own words for that error, so the reason given is the one the failed write had and
  // not a fixed text.
  EXPECT_NE(said.find("File too large"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "neither the PDF nor its temporary file is left";

  // For a program that runs it: the reason alone, on the descriptor it names.
  const std::string reason =
      Output("cd " + Quoted(folder_) + " && trap '' XFSZ && ulimit -f 8 && PAPERSIZE=a4 " + QUORVANE_PDF_TOOL +
                 " --reason-fd=3 " + Quoted(std::string(QUORVANE_GOLDEN_DIR) + "/systems-kind2-level3-100.prn") +
                 " out.pdf 3>&1 2>/dev/null",
             &status);
  EXPECT_EQ(status, 3);
  // The reason ends in a line end, which is cut off before the message is built around it. The two
  // runs must then agree to the letter.
  EXPECT_EQ("quorvane-pdf: Out of paper (" + reason.substr(0, reason.size() - 1) + ")\n", said);
}

TEST_F(PdfTest, EveryCodePage437CharacterAndATitleOutsideAsciiComeBackFromThePdf) {
  // More glyphs than the bytes of a string's delimiters, escape and line ends number, so
  // glyph codes hold those bytes too. The blanks (0, 32 and 255) print nothing.
  PrintedPage page;
  // Bytes 1 to 254 without 32 are 253 characters, which in lines of 32 makes 7 full lines and one
  // of 29.
  for (int byte = 1; byte < 255; ++byte) {
    if (byte == 32) continue;
    // The test for an empty page comes first, as back() needs a line to be there.
    if (page.empty() || page.back().size() == 32) page.emplace_back();
    page.back().push_back(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  }
  // Parentheses and the backslash have a meaning of their own in a PDF string, and the accented
  // letters, the half and the note are outside ASCII.
  const std::string title = "Ärger (über) \\ ½ ♪ sheet";
  const std::filesystem::path pdf = folder_ / "all.pdf";
  {
    // The order matters: Finish puts the rest of the PDF into the sink, and only then does Commit
    // make it the output. The block ends the writer and the output before the PDF is read back.
    PdfOutput file(pdf, {});
    PdfWriter writer(file.sink(), file.name(), kA4);
    writer.SetTitle(title);
    writer.AddPage(page);
    writer.Finish();
    file.Commit();
  }
  std::string text;
  for (const std::u32string& line : page) text += Utf8(line) + "\n";
  const std::vector<std::string> extracted = ExtractedPages(pdf);
  ASSERT_EQ(extracted.size(), 1u);
  EXPECT_EQ(Folded(extracted[0]), Folded(text));
  EXPECT_EQ(InfoField(pdf, "Title"), title);
}

// Makes the PDF in this process, because the planted name holds the process's own number, and that
// of a tool started from here could not be known beforehand.
TEST_F(PdfTest, ASymbolicLinkPlantedAtATemporaryNameIsNeverFollowed) {
  // The name a temporary file had before temporaries were made with mkstemp.
  const std::filesystem::path planted = folder_ / (".out.pdf." + std::to_string(getpid()) + ".tmp");
  // "victim" does not exist, so creating a file through the link would make it appear.
  std::filesystem::create_symlink(folder_ / "victim", planted);
  {
    PdfOutput file(folder_ / "out.pdf", {});
    ASSERT_EQ(WriteJobPdf(GoldenJob("linear-kind1-level1-2.prn"), kLetter, file.sink(), file.name()), 2);
    file.Commit();
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "victim"));
  // The output has to be a file of its own; renaming the planted link to the output's name would
  // show here.
  EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "out.pdf"));
  EXPECT_EQ(InfoField(folder_ / "out.pdf", "Pages"), "2");
  struct stat made {};
  ASSERT_EQ(stat((folder_ / "out.pdf").c_str(), &made), 0);
  // The mask can be read only by setting it, so it is set to 0 for a moment and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  // mkstemp makes files that only their owner can read or write, so the rights have to be widened
  // on the way. With a mask of 022, for example, the PDF must come out as 0644.
  EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask) << "the PDF is as readable as any new file";
}

// quorvane-pdf --solutions: the core's solutions job, set page for page by the same writer
// on the system's paper.
TEST_F(PdfTest, TheSolutionsOfAJobAreItsSolutionsJobSetOnTheSystemsPaper) {
  // `method` is the word given on the command line and `solved_by` the core's value for it. Each
  // case must name the same method in both, or the two sides are worked differently.
  struct Case {
    const char* job;
    const char* method;
    SolutionMethod solved_by;
  };
  const Case cases[] = {
      {"linear-kind1-level1-2.prn", nullptr, SolutionMethod::kDefault},
      {"linear-kind3-level5-100.prn", nullptr, SolutionMethod::kDefault},
      {"linear-kind4-level2-100.prn", nullptr, SolutionMethod::kDefault},
      {"quadratic-kind3-level3-14.prn", "formula", SolutionMethod::kFormula},
      {"quadratic-kind2-level5-100.prn", "square", SolutionMethod::kSquare},
      {"quadratic-kind4-level4-24.prn", nullptr, SolutionMethod::kDefault},
      {"systems-kind1-level3-26.prn", "cramer", SolutionMethod::kCramer},
      {"systems-kind3-level2-places2-24.prn", "substitution", SolutionMethod::kSubstitution},
      {"systems-kind2-level3-100.prn", nullptr, SolutionMethod::kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    // No --method at all when the case names none, so that the tool's own choice is compared with
    // the core's default.
    const std::string method = c.method == nullptr ? "" : std::string(" --method ") + c.method;
    const std::filesystem::path pdf = folder_ / "solutions.pdf";
    int status = 0;
    const std::string said = Output("PAPERSIZE=letter " + std::string(QUORVANE_PDF_TOOL) + " --solutions" + method +
                                        " " + Quoted(std::string(QUORVANE_GOLDEN_DIR) + "/" + c.job) + " " +
                                        Quoted(pdf) + " 2>&1",
                                    &status);
    ASSERT_EQ(status, 0) << said;
    EXPECT_EQ(said, "");
    EXPECT_EQ(InfoField(pdf, "Page size"), "612 x 792 pts (letter)");
    const std::vector<std::string> extracted = ExtractedPages(pdf);
    // The expected pages come from the same solver that the core offers, so this checks that the
    // tool passes its job through whole, and not the algebra.
    const std::vector<std::string> printed = PrintedTexts(WorkedSolutionsJob(GoldenJob(c.job), c.solved_by));
    ASSERT_EQ(extracted.size(), printed.size());
    for (std::size_t page = 0; page < printed.size(); ++page) {
      EXPECT_EQ(Folded(extracted[page]), Folded(printed[page])) << "page " << page + 1;
    }
  }
}

// Solutions that cannot be worked: one line naming the job's failure, status 1, and no
// PDF, not even over a file already there.
TEST_F(PdfTest, AJobWhoseSolutionsCannotBeWorkedMakesNoPdf) {
  // The broken jobs below are made from good ones by one change each, so the change alone can be
  // what is refused.
  const std::string job = GoldenJob("linear-kind1-level1-2.prn");
  // The key now says 5 where the problem works out to 4.
  Write(folder_ / "altered.prn", testing_support::Replaced(job, "2.    x =  4", "2.    x =  5"));
  // The worksheet without its key: everything from the key's heading on is cut off.
  Write(folder_ / "short.prn", job.substr(0, job.find("ANSWER KEY")));
  Write(folder_ / "letter.prn", "Dear parents,\r\nthe trip is on Friday.\r\n\f");
  Write(folder_ / "linear.prn", job);
  // 8/2 has the right value but not the form that the working gives, so a comparison of values
  // alone would let it pass.
  Write(folder_ / "altered-form.prn", testing_support::Replaced(job, "2.    x =  4 ", "2.    x =  8/2"));
  // With 1 on the right side, the problem no longer has the form the solver takes.
  Write(folder_ / "no-quadratic.prn",
        testing_support::Replaced(GoldenJob("quadratic-kind2-level2-12.prn"), "17x + 66 = 0", "17x + 66 = 1"));
  struct Case {
    const char* job;
    const char* options;
    const char* said;
  };
  const Case cases[] = {
      {"altered.prn", "", "sheet 824, problem 2"},
      {"altered-form.prn", "", "sheet 824, problem 2: the key gives x =  8/2 where the working gives x = 4"},
      {"no-quadratic.prn", "", "sheet 233, problem 1: not a quadratic equation A x² + B x + C = 0"},
      {"short.prn", "", "short.prn: "},
      {"letter.prn", "", "letter.prn: "},
      {"linear.prn", "--method cramer", "linear.prn: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    // Written anew for every case, so that each one is checked against a file known to be there
    // before it.
    Write(folder_ / "out.pdf", "last week's solutions");
    int status = 0;
    const std::string said =
        Output("cd " + Quoted(folder_) + " && " + QUORVANE_PDF_TOOL + " --solutions " + c.options + " " + c.job +
                   " out.pdf 2>&1",
               &status);
    EXPECT_EQ(status, 1);
    // The message begins with the program and the job's name as it was given, which is why the
    // command runs inside the folder with short names.
    EXPECT_EQ(said.rfind("quorvane-pdf: " + std::string(c.job) + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // An older PDF has to survive a failed run, so nothing may be put in its place until the
    // solutions are worked.
    EXPECT_EQ(ReadFile(folder_ / "out.pdf"), "last week's solutions");
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a partial PDF was left: " << entry.path();
  }
}

// Covers a method without --solutions, an unknown one, one in capitals, one left out, and one
// given twice, which is refused even when both are the same.
TEST_F(PdfTest, AMethodThatIsNoMethodOrGoesWithoutSolutionsIsAUsageError) {
  const std::string tool = QUORVANE_PDF_TOOL;
  int status = 0;
  const std::string help = Output(tool + " --help", &status);
  EXPECT_NE(help.find("quorvane-pdf --solutions [--method NAME] JOB.prn OUT.pdf"), std::string::npos);
  for (const char* method : {"factor", "formula", "square", "elimination", "substitution", "cramer"}) {
    EXPECT_NE(help.find(method), std::string::npos) << method;
  }
  Write(folder_ / "job.prn", GoldenJob("quadratic-kind1-level1-2.prn"));
  for (const char* arguments : {"--solutions job.prn", "--method factor job.prn out.pdf",
                                "--solutions --method guess job.prn out.pdf", "--solutions --method",
                                "--solutions --method Factor job.prn out.pdf", "--solutions --print job.prn",
                                "--solutions --method factor --method formula job.prn out.pdf",
                                "--solutions --method=factor --method=factor job.prn out.pdf"}) {
    const std::string said = Output("cd " + Quoted(folder_) + " && " + tool + " " + arguments + " 2>&1", &status);
    EXPECT_EQ(status, 2) << arguments;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  // Checked once after all the refusals, as each that names an output names this one.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "out.pdf"));
}

// A code on a sheet it does not rebuild would open another sheet on the student's phone.
TEST_F(PdfTest, ACheckCodeGoesOnlyOnTheWorksheetItRebuilds) {
  // The job is built from these choices, so a code made from them belongs to it exactly; the cases
  // below change one choice at a time.
  CheckChoices choices{WorksheetName::kQuadratic, 3, 2, 0, 6, {9, 15, 0, 0}, 0, CheckPolicy::kHints};
  Write(folder_ / "job.prn", RebuildVersion(choices).job);
  // Removes the PDF of the run before, so that finding none after a refusal really speaks for that
  // run.
  const auto run = [this](const CheckChoices& code, int& status) {
    return Output("cd " + Quoted(folder_) + " && rm -f out.pdf && " + QUORVANE_PDF_TOOL + " --check-code " +
                      MakeCheckCode(code) + " job.prn out.pdf 2>&1", &status);
  };
  int status = 0;
  // The policy is in the code but makes no difference to the match with the job: both codes are
  // accepted for the one job written above.
  for (const CheckPolicy policy : {CheckPolicy::kHints, CheckPolicy::kAnswers}) {
    choices.policy = policy;
    EXPECT_EQ(run(choices, status), "");
    EXPECT_EQ(status, 0);
  }
  // Copied after the loop, so both carry the policy that was accepted last and differ from the
  // right code in the reading or the level alone.
  CheckChoices other_reading = choices, other_level = choices;
  other_reading.reading = {10, 0, 0, 0};
  other_level.level = 3;
  for (const CheckChoices& other : {other_reading, other_level}) {
    const std::string said = run(other, status);
    EXPECT_EQ(status, 1) << said;
    EXPECT_NE(said.find("check code " + MakeCheckCode(other) + " is not the code of job.prn: it rebuilds sheet "),
              std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.pdf"));
  }
}

// The tagged-PDF checker's outline of `pdf` (the structure in reading order), with the
// checker's faults after it; `passed` says whether it found none.
std::string CheckedTags(const std::filesystem::path& pdf, bool& passed) {
  int status = 0;
  std::string said;
  FILE* pipe = popen((std::string(QUORVANE_TAGGED_PDF_CHECK) + " '" + pdf.string() + "' 2>&1").c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) said.append(buffer, n);
  status = pclose(pipe);
  // False as well when the checker was killed or could not be started, so a missing checker never
  // counts as a pass.
  passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return said;
}

// Lines of the outline in this order, each found after the one before.
void ExpectInOrder(const std::string& outline, const std::vector<std::string>& lines) {
  // The line ends on both sides make each line match whole, with its indentation, so the depth in
  // the structure is checked too. Lines of the outline between two expected ones are passed over.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = outline.find("\n" + line + "\n", at);
    ASSERT_NE(found, std::string::npos) << "no \"" << line << "\" after offset " << at << " in:\n" << outline.substr(0, 3000);
    // `found` is at the line end before the match, so this is the line's last character. The line
    // end after it stays in the search, where it serves as the one before the next line.
    at = found + line.size();
  }
}

// Every kind of PDF the programs write passes a checker that reads it with a PDF library:
// a worksheet and its key, worked solutions, a class set's three PDFs. What it reads in
// structure order is the sheet as a person reads it.
TEST_F(PdfTest, EveryKindOfPdfIsTaggedInReadingOrderWithEveryEquationInWords) {
  // The commands run inside the test's folder, so the names in `pdfs` are relative to it.
  struct Case {
    std::string command;  // writes out.pdf, or the class set's PDFs in the folder
    std::vector<std::string> pdfs;
    std::vector<std::string> outline;  // lines of the first PDF's outline, in order
  };
  const std::string pdf_tool = std::string("PAPERSIZE=letter ") + QUORVANE_PDF_TOOL + " ";
  const std::string golden = std::string(QUORVANE_GOLDEN_DIR) + "/";
  // A Formula's line gives the equation as printed and then, in brackets, the words it is said in:
  // -.72 is read as "negative 0.72", with the zero that the print leaves out.
  const Case cases[] = {
      {pdf_tool + golden + "quadratic-kind3-level3-14.prn out.pdf",
       {"out.pdf"},
       {"Document", "  Sect", "    H1 QUADRATIC EQUATIONS - FRACTIONAL ROOTS",
        "    P DATE ___/___/___  PERIOD ____  UNIT_____________  NAME _________________________",
        "    P SHEET #  932 - LEVEL: 3", "    L", "      LI", "        Lbl 1.", "        LBody",
        "          Formula 10x² - 137x + 399 = 0 [10 x squared minus 137 x plus 399 equals 0]", "        Lbl 2.",
        "        Lbl 13.", "          Formula 20x² - 2x - 414 = 0 [20 x squared minus 2 x minus 414 equals 0]",
        "        Lbl 14.", "  Sect", "    H1 ANSWER KEY - FRACTIONAL ROOTS", "    P SHEET #  932",
        "    P A = 13    B = 11    C = 10    D = 8", "        Lbl 1.", "          Formula x =  19/2 [x equals 19 over 2]",
        "          Formula x =  21/5 [x equals 21 over 5]"}},
      {pdf_tool + golden + "systems-kind3-level2-places2-24.prn out.pdf",
       {"out.pdf"},
       {"    H1 SYSTEMS OF EQUATIONS - DECIMAL ROOTS", "        Lbl 1.",
        "          Formula 6x + 3y =    -1.32 [6 x plus 3 y equals negative 1.32]",
        "          Formula -10x - 19y =   -11.80 [negative 10 x minus 19 y equals negative 11.80]", "        Lbl 2.",
        "    H1 ANSWER KEY - DECIMAL ROOTS", "          Formula x = -.72 [x equals negative 0.72]",
        "          Formula y =  1 [y equals 1]"}},
      {pdf_tool + "--solutions " + golden + "quadratic-kind4-level4-24.prn out.pdf",
       {"out.pdf"},
       {"    H1 QUADRATIC EQUATIONS - COMPLEX ROOTS - SOLUTIONS", "        Lbl 1.",
        "          Formula x² + 44x + 628 = 0 [x squared plus 44 x plus 628 equals 0]",
        "          P Subtract 628 from both sides: x² + 44x = -628",
        "            Formula x² + 44x = -628 [x squared plus 44 x equals negative 628]",
        "          P Subtract 22 from both sides: x = -22 ± 12i",
        "            Formula x = -22 ± 12i [x equals negative 22 plus or minus 12 i]",
        "        Lbl 2."}},
      {std::string(QUORVANE_CLASS_TOOL) + " --worksheet linear --roots fractional --level 3 --problems 30 --versions 3"
                                          " --seed 09:00:00.00 --paper a4 --solutions --out set >/dev/null",
       {"set-worksheets.pdf", "set-keys.pdf", "set-solutions.pdf"},
       {"  Sect", "    H1 LINEAR EQUATIONS - FRACTIONAL ROOTS", "        Lbl 30.", "  Sect",
        "    H1 LINEAR EQUATIONS - FRACTIONAL ROOTS", "  Sect", "    H1 LINEAR EQUATIONS - FRACTIONAL ROOTS"}},
      // The check code read after the heading's lines, its QR code an artifact, in large
      // print too.
      {std::string(QUORVANE_CLASS_TOOL) + " --worksheet linear --roots fractional --level 3 --problems 30 --versions 3"
                                          " --seed 09:00:00.00 --paper a4 --self-check --check-url https://school.example/q/"
                                          " --large-print --out checked >/dev/null",
       {"checked-worksheets.pdf", "checked-large-print.pdf"},
       {"    H1 LINEAR EQUATIONS - FRACTIONAL ROOTS", "    P SHEET #  903 - LEVEL: 3", "    P Check code: 0NF9-50F1-209",
        "    L", "        Lbl 1.", "        Lbl 30.", "    H1 LINEAR EQUATIONS - FRACTIONAL ROOTS",
        "    P Check code: 0NF9-50F1-22D", "    L"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    int status = 0;
    const std::string said = Output("cd " + Quoted(folder_) + " && " + c.command + " 2>&1", &status);
    ASSERT_EQ(status, 0) << said;
    for (const std::string& pdf : c.pdfs) {
      SCOPED_TRACE(pdf);
      bool passed = false;
      // The line end in front lets the very first line of the outline be found, as ExpectInOrder
      // looks for one before each line.
      const std::string outline = "\n" + CheckedTags(folder_ / pdf, passed);
      EXPECT_TRUE(passed) << outline.substr(0, 3000);
      // Only the first PDF is held against the expected outline; the others have to pass the
      // checker and be marked as tagged.
      if (pdf == c.pdfs.front()) ExpectInOrder(outline, c.outline);
      EXPECT_EQ(InfoField(folder_ / pdf, "Tagged"), "yes");
    }
  }
}

// The checker is no formality: a PDF with a wrong catalogue, or text that no element
// owns, fails it with the fault named.
TEST_F(PdfTest, ThePdfCheckerFindsWhatATaggedPdfLacks) {
  // First makes a good PDF, then damages a plain copy in one place at a time, and expects the
  // checker to name that fault.
  int status = 0;
  Output("PAPERSIZE=letter " + std::string(QUORVANE_PDF_TOOL) + " " + QUORVANE_GOLDEN_DIR +
             "/linear-kind1-level1-2.prn " + Quoted(folder_ / "good.pdf"),
         &status);
  ASSERT_EQ(status, 0);
  // Its structure is in compressed object streams: written out plain by the PDF library
  // the checker reads with, so that a fault can be put into its text.
  Output("/usr/bin/python3 -c 'import pikepdf, sys; pikepdf.open(sys.argv[1]).save(sys.argv[2], "
         "object_stream_mode=pikepdf.ObjectStreamMode.disable, compress_streams=False)' " +
             Quoted(folder_ / "good.pdf") + " " + Quoted(folder_ / "plain.pdf"),
         &status);
  ASSERT_EQ(status, 0);
  const std::string good = ReadFile(folder_ / "plain.pdf");
  // Each replacement is just as long as what it replaces ("fals" for "true", a blank after "/P").
  // A PDF finds its objects by byte offsets, and a change of length would break the file itself
  // and hide the fault that is meant.
  const struct {
    const char* from;
    const char* to;
    const char* fault;
  } kFaults[] = {
      {"/Lang (en-US)", "/Lang (fr-FR)", "/Lang is not en-US"},
      {"/Tabs /S", "/Tabs /R", "has no /Tabs /S"},
      {"/DisplayDocTitle true", "/DisplayDocTitle fals", "DisplayDocTitle"},
      {"<pdfuaid:part>1<", "<pdfuaid:part>2<", "pdfuaid:part 1"},
      // The title's H1 said to be a paragraph's: the Sect no longer begins with it.
      {"/S /H1", "/S /P ", "does not begin with its H1"},
      // The parent tree's first array loses its owners: no element owns the first MCID.
      {"/K [ 0 ]", "/K [ 9 ]", "MCID"},
  };
  for (const auto& [from, to, fault] : kFaults) {
    SCOPED_TRACE(from);
    // Only the first place is changed, in a fresh copy for each fault, so faults do not add up.
    const std::size_t at = good.find(from);
    ASSERT_NE(at, std::string::npos);
    std::string bad = good;
    bad.replace(at, std::string(from).size(), to);
    Write(folder_ / "bad.pdf", bad);
    bool passed = true;
    const std::string said = CheckedTags(folder_ / "bad.pdf", passed);
    EXPECT_FALSE(passed);
    // Failing is not enough: the message has to hold this fault's words, or the checker may have
    // stopped over something else.
    EXPECT_NE(said.find(fault), std::string::npos) << said;
  }
}

// The words of a text extraction, each once.
std::set<std::string> WordsOf(const std::string& text) {
  // Splits at white space only, so "x," and "x" are two words. A set, as the comparison asks which
  // words occur and not how often.
  std::set<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) words.insert(word);
  return words;
}

// Large print: every word at least 18 points high, one problem a line, the worksheet's
// words and no others but the page numbers, each part of the job on an odd page, and
// tagged like every PDF.
TEST_F(PdfTest, LargePrintSetsTheSameWordsLargeOneProblemALineEachPartOnAnOddPage) {
  // Each job is set twice, large and as printed, and the words of the two PDFs are compared in
  // both directions.
  const struct {
    const char* options;
    const char* job;
    const char* first_part_title;
  } kCases[] = {
      {"--large-print", "quadratic-kind3-level3-14.prn", "QUADRATIC EQUATIONS - FRACTIONAL ROOTS"},
      {"--large-print", "systems-kind3-level2-places2-24.prn", "SYSTEMS OF EQUATIONS - DECIMAL ROOTS"},
      {"--large-print --solutions", "systems-kind2-level2-12.prn", "SYSTEMS OF EQUATIONS - FRACTIONAL ROOTS - SOLUTIONS"},
  };
  for (const auto& [options, job, first_part_title] : kCases) {
    SCOPED_TRACE(std::string(options) + " " + job);
    const std::string golden = Quoted(std::string(QUORVANE_GOLDEN_DIR) + "/" + job);
    // The ordinary PDF must be made from the same text, so --solutions is carried over to it while
    // --large-print is left out.
    const std::string solutions = std::string(options).find("--solutions") != std::string::npos ? "--solutions " : "";
    int status = 0;
    Output("PAPERSIZE=a4 " + std::string(QUORVANE_PDF_TOOL) + " " + options + " " + golden + " " + Quoted(folder_ / "large.pdf"), &status);
    ASSERT_EQ(status, 0);
    Output("PAPERSIZE=a4 " + std::string(QUORVANE_PDF_TOOL) + " " + solutions + golden + " " + Quoted(folder_ / "printed.pdf"), &status);
    ASSERT_EQ(status, 0);

    bool passed = false;
    const std::string outline = CheckedTags(folder_ / "large.pdf", passed);
    EXPECT_TRUE(passed) << outline.substr(0, 3000);

    // Each word's box, and exponents' (which pdftotext takes for words of their own) at
    // least 14 points.
    std::istringstream bbox(Output("pdftotext -bbox " + Quoted(folder_ / "large.pdf") + " -"));
    int words_measured = 0;
    for (std::string line; std::getline(bbox, line);) {
      double x_min = 0, y_min = 0, x_max = 0, y_max = 0;
      if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x_min, &y_min, &x_max,
                      &y_max) != 4) {
        continue;
      }
      // What stands between the end of the opening tag and the closing tag on the line.
      const std::string word = line.substr(line.find('>') + 1, line.rfind("</word>") - line.find('>') - 1);
      const bool exponent = word == "²" || word == "³";
      EXPECT_GE(y_max - y_min, exponent ? 14.0 : 18.0) << word;
      ++words_measured;
    }
    // Guards the loop above, which would pass with nothing checked if no line had matched.
    EXPECT_GT(words_measured, 50);

    const std::vector<std::string> pages = ExtractedPages(folder_ / "large.pdf");
    std::set<std::string> words;
    std::string previous_title;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      std::vector<std::string> lines = Folded(pages[page]);
      // The index counts from 0, so an odd index is an even page. A blank page is allowed just
      // there, to bring the next part onto an odd page.
      if (lines.empty()) {
        EXPECT_EQ(page % 2, 1u) << "only a page before an odd one is left blank";
        continue;
      }
      // Blank pages are counted although they carry no number: after page 3 and a blank one comes
      // "Page 5".
      EXPECT_EQ(lines[0], "Page " + std::to_string(page + 1));
      ASSERT_GE(lines.size(), 2u);
      // A part begins where the title changes: on an odd page.
      if (lines[1] != previous_title) {
        EXPECT_EQ(page % 2, 0u) << lines[1] << " begins on page " << page + 1;
        if (page == 0) {
          EXPECT_EQ(std::string(first_part_title).rfind(lines[1], 0), 0u) << "the title, broken where it is long";
        }
      }
      previous_title = lines[1];
      for (const std::string& line : lines) {
        // A problem's number, "12.", begins its line and is the only one on it.
        std::istringstream tokens(line);
        int labels = 0;
        bool first = true;
        for (std::string token; tokens >> token; first = false) {
          // A label is digits and one full stop at the end: "12." is one, while "3.5" and "x." are
          // not. The loop's step still runs after `continue`, so `first` holds for the line's
          // first word alone.
          if (token.size() < 2 || token.back() != '.' || token.find_first_not_of("0123456789") != token.size() - 1) continue;
          ++labels;
          EXPECT_TRUE(first) << line;
        }
        EXPECT_LE(labels, 1) << line;
      }
      for (const std::string& word : WordsOf(pages[page])) words.insert(word);
    }
    std::set<std::string> printed;
    for (const std::string& page : ExtractedPages(folder_ / "printed.pdf")) {
      for (const std::string& word : WordsOf(page)) printed.insert(word);
    }
    std::set<std::string> added;
    // set_difference needs both ranges sorted, which sets are.
    std::set_difference(words.begin(), words.end(), printed.begin(), printed.end(), std::inserter(added, added.end()));
    for (const std::string& word : added) {
      // Words that only the large print has may be "Page" or digits alone, which is what the page
      // numbers bring in.
      EXPECT_TRUE(word == "Page" || word.find_first_not_of("0123456789") == std::string::npos) << "added: " << word;
    }
    std::set<std::string> lost;
    std::set_difference(printed.begin(), printed.end(), words.begin(), words.end(), std::inserter(lost, lost.end()));
    // The other direction: a word missing from the large print may consist of nothing but equals
    // signs.
    for (const std::string& word : lost) {
      EXPECT_EQ(word.find_first_not_of("="), std::string::npos) << "only the rules of = are left out: " << word;
    }
  }
}

}  // namespace
}  // namespace quorvane
