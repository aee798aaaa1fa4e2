#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "pdf/pdf_writer.h"
#include "pages/printed_pages.h"

namespace {

constexpr char kUsage[] =
    "usage: quorvane-pdf JOB.prn OUT.pdf\n"
    "Sets a saved Quorvane print job as a PDF, page for page, as the line printer would\n"
    "print it, on the system's paper (PAPERSIZE, else /etc/papersize; A4 or Letter).\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace quorvane;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string input = argv[1], output = argv[2];
  std::ifstream file(input, std::ios::binary);
  std::stringstream job;
  if (!file || !(job << file.rdbuf()) || std::filesystem::is_directory(input)) {
    std::fprintf(stderr, "quorvane-pdf: cannot read %s: %s\n", input.c_str(),
                 errno != 0 ? std::strerror(errno) : "not a readable file");
    return 1;
  }
  const char* papersize = std::getenv("PAPERSIZE");
  const PaperSize paper = SystemPaperSize(papersize ? std::optional<std::string>(papersize) : std::nullopt);
  const std::vector<PrintedPage> pages = ReadPrintedPages(job.str());
  if (const std::optional<std::string> failure = WritePdf(pages, JobTitle(pages), paper, output)) {
    std::fprintf(stderr, "quorvane-pdf: cannot write %s (%s)\n", output.c_str(), failure->c_str());
    return 1;
  }
  return 0;
}
