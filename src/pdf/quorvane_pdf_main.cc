#include <fcntl.h>
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "pages/printed_pages.h"
#include "pdf/pdf_writer.h"
#include "platform/printer.h"

namespace {

constexpr char kUsage[] =
    "usage: quorvane-pdf JOB.prn OUT.pdf\n"
    "Sets a saved Quorvane print job as a PDF, page for page, as the line printer would\n"
    "print it, on the system's paper as libpaper names it (PAPERSIZE, else PAPERCONF, else\n"
    "/etc/papersize). Pages that print nothing are left out; an empty job makes no PDF.\n"
    "OUT.pdf is replaced only when the PDF is whole; a FIFO or device is written straight.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the PDF is made, 1 when it cannot be, 2 for a usage error.\n";

constexpr std::size_t kPieceSize = 64 * 1024;

void Fail(const std::string& message) {
  std::fprintf(stderr, "quorvane-pdf: %s\n", message.c_str());
}

// Reads the job at `input` piece by piece into a PDF at `output`; 0 when made.
int SetJob(const std::string& input, const std::string& output) {
  using namespace quorvane;
  const int job = open(input.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat job_status {};
  if (job < 0 || fstat(job, &job_status) != 0) {
    Fail("cannot read " + input + ": " + std::strerror(errno));
    return 1;
  }
  if (S_ISDIR(job_status.st_mode)) {
    Fail("cannot read " + input + ": " + std::strerror(EISDIR));
    return 1;
  }
  std::string piece(kPieceSize, '\0');
  ssize_t got = 0;
  while ((got = read(job, piece.data(), piece.size())) < 0 && errno == EINTR) {
  }
  if (got < 0) {
    Fail("cannot read " + input + ": " + std::strerror(errno));
    return 1;
  }
  if (got == 0) {
    Fail(input + " is an empty job; no PDF made");
    return 1;
  }
  const PaperSize paper = SystemPaperSize();
  PdfOutput file(output, job_status);
  PdfWriter writer(file.fd(), file.name(), paper);
  PrintedPageReader reader([&writer](const PrintedPage& page) { writer.AddPage(page); });
  for (; got != 0; got = read(job, piece.data(), piece.size())) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fail("cannot read " + input + ": " + std::strerror(errno));
      return 1;
    }
    reader.Read(std::string_view(piece).substr(0, static_cast<std::size_t>(got)));
  }
  reader.Finish();
  close(job);
  if (writer.pages() == 0) {
    Fail(input + " prints nothing; no PDF made");
    return 1;
  }
  writer.Finish();
  file.Commit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;
  for (int option; (option = getopt_long(argc, argv, "+", kOptions, nullptr)) != -1;) {
    switch (option) {
      case 'h':
        std::fputs(kUsage, stdout);
        return 0;
      case 'V':
        std::printf("quorvane-pdf %s\n", QUORVANE_VERSION);
        return 0;
      default:
        std::fprintf(stderr, "quorvane-pdf: unknown option %s; see quorvane-pdf --help\n", argv[optind - 1]);
        return 2;
    }
  }
  if (argc - optind != 2) {
    std::fputs("usage: quorvane-pdf JOB.prn OUT.pdf (see quorvane-pdf --help)\n", stderr);
    return 2;
  }
  try {
    return SetJob(argv[optind], argv[optind + 1]);
  } catch (const std::exception& error) {
    Fail(error.what());
    return 1;
  }
}
