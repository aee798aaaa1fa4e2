#include "pdf/pdf_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "job_files.h"
#include "pdf/pdf_printer.h"
#include "platform/cp437.h"

namespace quorvane {
namespace {

using testing_support::GoldenJob;
using testing_support::ReadFile;

class PdfTest : public testing::Test {
 protected:

  static std::string Output(const std::string& command, int* status = nullptr) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int result = pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return text;
  }

  // A page's lines with runs of blanks folded and empty lines left out, which is what a
  // text extraction of a PDF can be compared by.
  static std::vector<std::string> Folded(const std::string& page) {
    std::vector<std::string> lines;
    std::istringstream stream(page);
    for (std::string line; std::getline(stream, line);) {
      std::string folded;
      for (char c : line) {
        if (c == ' ' && (folded.empty() || folded.back() == ' ')) continue;
        folded += c;
      }
      while (!folded.empty() && folded.back() == ' ') folded.pop_back();
      if (!folded.empty()) lines.push_back(folded);
    }
    return lines;
  }

  // The job's pages as a line printer gives them, in UTF-8, one text per page.
  static std::vector<std::string> PrintedTexts(const std::string& job) {
    std::vector<std::string> pages;
    for (const PrintedPage& page : ReadPrintedPages(job)) {
      std::string text;
      for (const std::u32string& line : page) text += Utf8(line) + "\n";
      pages.push_back(text);
    }
    return pages;
  }

  // A field of pdfinfo's report, such as "Pages" or "Title".
  static std::string InfoField(const std::string& info, const std::string& name) {
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos && info.rfind(name + ":", 0) != 0) return "";
    const std::size_t start = info.find_first_not_of(' ', (at == std::string::npos ? 0 : at + 1) + name.size() + 1);
    return info.substr(start, info.find('\n', start) - start);
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  testing_support::TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

TEST_F(PdfTest, EveryWorksheetsJobComesBackPageForPageFromItsPdf) {
  struct Case {
    const char* job;
    int pages;
    const char* title;
  };
  const Case cases[] = {
      // 32 linear problems: two worksheet pages, one key page, and the empty page that the
      // closing form feed ejects after the key's own page break.
      {"linear-kind4-level4-32.prn", 4, "LINEAR EQUATIONS - DECIMAL ROOTS, sheet 824"},
      {"linear-kind1-level1-2.prn", 2, "LINEAR EQUATIONS - WHOLE ROOTS, sheet 824"},
      {"quadratic-kind3-level3-14.prn", 3, "QUADRATIC EQUATIONS - FRACTIONAL ROOTS, sheet 932"},
      {"quadratic-kind4-level4-24.prn", 4, nullptr},
      {"systems-kind3-level2-places2-24.prn", 4, nullptr},
      {"systems-kind2-level3-100.prn", 14, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const std::string job = GoldenJob(c.job);
    const std::filesystem::path pdf = folder_ / "job.pdf";
    int status = 0;
    Output(std::string(QUORVANE_PDF_TOOL) + " '" + QUORVANE_GOLDEN_DIR + "/" + c.job + "' '" + pdf.string() + "'",
           &status);
    ASSERT_EQ(status, 0);
    const std::string info = Output("pdfinfo '" + pdf.string() + "'");
    EXPECT_EQ(InfoField(info, "Pages"), std::to_string(c.pages));
    if (c.title != nullptr) {
      EXPECT_EQ(InfoField(info, "Title"), c.title);
    }

    const std::string text = Output("pdftotext -layout '" + pdf.string() + "' -");
    std::vector<std::string> extracted;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
      extracted.push_back(text.substr(start, end - start));
    }
    const std::vector<std::string> printed = PrintedTexts(job);
    ASSERT_EQ(extracted.size(), printed.size());
    for (std::size_t page = 0; page < printed.size(); ++page) {
      EXPECT_EQ(Folded(extracted[page]), Folded(printed[page])) << "page " << page + 1;
    }
  }
}

TEST_F(PdfTest, ThePaperIsTheSystemsAndPagesKeepTheirLayout) {
  Write(folder_ / "papersize", "# the system's paper\n  a4\n");
  EXPECT_EQ(SystemPaperSize(std::nullopt, folder_ / "papersize").width_points, kA4.width_points);
  EXPECT_EQ(SystemPaperSize(std::string("letter"), folder_ / "papersize").width_points, kLetter.width_points);
  EXPECT_EQ(SystemPaperSize(std::string("A4"), folder_ / "none").height_points, kA4.height_points);
  EXPECT_EQ(SystemPaperSize(std::string("legal"), folder_ / "papersize").width_points, kLetter.width_points);
  EXPECT_EQ(SystemPaperSize(std::nullopt, folder_ / "none").width_points, kLetter.width_points);

  const std::filesystem::path pdf = folder_ / "a4.pdf";
  const std::vector<PrintedPage> pages = ReadPrintedPages(std::string(90, 'x') + "\r\n" + "line\r\n");
  ASSERT_EQ(WritePdf(pages, "a title", kA4, pdf), std::nullopt);
  EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("(A4)"), std::string::npos);
}

TEST_F(PdfTest, APageLongerThanThePaperIsScaledDownWhole) {
  std::string job;
  for (int line = 1; line <= 120; ++line) job += "line " + std::to_string(line) + "\r\n";
  const std::filesystem::path pdf = folder_ / "long.pdf";
  ASSERT_EQ(WritePdf(ReadPrintedPages(job), "long", kLetter, pdf), std::nullopt);
  const std::string text = Output("pdftotext '" + pdf.string() + "' -");
  EXPECT_NE(text.find("line 1\n"), std::string::npos);
  EXPECT_NE(text.find("line 120"), std::string::npos);
  EXPECT_EQ(InfoField(Output("pdfinfo '" + pdf.string() + "'"), "Pages"), "1");
}

TEST_F(PdfTest, TheCommandSaysHowToUseItAndNamesTheFileItCannotUse) {
  const std::string tool = QUORVANE_PDF_TOOL;
  int status = 0;
  EXPECT_NE(Output(tool + " 2>&1", &status).find("usage: quorvane-pdf JOB.prn OUT.pdf"), std::string::npos);
  EXPECT_EQ(status, 1);
  EXPECT_NE(Output(tool + " --help", &status).find("usage:"), std::string::npos);
  EXPECT_EQ(status, 0);

  const std::string missing = Output(tool + " '" + (folder_ / "missing.prn").string() + "' '" +
                                         (folder_ / "out.pdf").string() + "' 2>&1",
                                     &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(missing.find("missing.prn"), std::string::npos) << missing;
  EXPECT_EQ(std::count(missing.begin(), missing.end(), '\n'), 1);

  Write(folder_ / "job.prn", "text\r\n");
  std::filesystem::create_directory(folder_ / "a-folder");
  const std::string folder_output =
      Output(tool + " '" + (folder_ / "job.prn").string() + "' '" + (folder_ / "a-folder").string() + "' 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(folder_output.find("a-folder"), std::string::npos) << folder_output;
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "a-folder"));
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "a partial PDF was left";
  }
}

TEST_F(PdfTest, TheDefaultPrinterLeavesAPdfBesideTheJobAndAFailedPdfIsADeviceFault) {
  DevicePrinter device(std::nullopt, folder_);
  PdfCopyPrinter printer(device, kLetter);
  printer.BeginJob(" 537");
  printer.Send("LINEAR EQUATIONS - WHOLE ROOTS\r\nSHEET #  537\r\n\f\r\n");
  printer.EndJob();
  EXPECT_EQ(ReadFile(folder_ / "printouts" / "sheet-537.prn"), "LINEAR EQUATIONS - WHOLE ROOTS\r\nSHEET #  537\r\n\f\r\n");
  EXPECT_EQ(InfoField(Output("pdfinfo '" + (folder_ / "printouts" / "sheet-537.pdf").string() + "'"), "Title"),
            "LINEAR EQUATIONS - WHOLE ROOTS, sheet 537");

  std::filesystem::create_directory(folder_ / "printouts" / "sheet-9.pdf");
  printer.BeginJob(" 9  ");
  printer.Send("kept\r\n");
  try {
    printer.EndJob();
    ADD_FAILURE() << "the PDF could not be written, yet the job ended well";
  } catch (const PrinterFailure& failure) {
    EXPECT_EQ(failure.failure(), "Device fault") << failure.what();
  }
  EXPECT_EQ(ReadFile(folder_ / "printouts" / "sheet-9.prn"), "kept\r\n");
}

}  // namespace
}  // namespace quorvane
