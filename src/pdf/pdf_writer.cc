#include "pdf/pdf_writer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <paper.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "platform/cp437.h"
#include "platform/printer.h"

namespace quorvane {
namespace {

constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr char kFontFamily[] = "DejaVu Sans Mono";

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

const char* FailureOfWriteError(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? kOutOfPaper : kDeviceFault;
}

// The face, opened once for the whole process: cairo may hold on to it in its caches
// after the last PDF, so the FreeType library that owns it is never closed.
cairo_font_face_t* MonospaceFace() {
  static cairo_font_face_t* const face = [] {
    static FT_Library library = nullptr;
    FT_Face ft_face = nullptr;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, kFontPath, 0, &ft_face) == 0) {
      return cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    }
    // Only where the font is not at Debian's path: fontconfig finds it, or its nearest.
    return cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }();
  return face;
}

}  // namespace

PaperSize PaperSizeNamed(const std::string& name) {
  paperinit();
  const struct paper* paper = paperinfo(name.c_str());
  const PaperSize size = paper ? PaperSize{paperpswidth(paper), paperpsheight(paper)} : PaperSize{0, 0};
  paperdone();
  if (paper == nullptr) throw std::runtime_error("unknown paper size \"" + name + "\"");
  return size;
}

PaperSize SystemPaperSize() {
  paperinit();
  char* named = systempapername();
  const std::string name = named != nullptr ? named : defaultpapername();
  std::free(named);
  paperdone();
  return PaperSizeNamed(name);
}

PdfOutput::PdfOutput(const std::filesystem::path& path, const struct stat& job) : name_(path.string()) {
  struct stat status {};
  const bool exists = lstat(name_.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + name_, errno));
  if (exists && job.st_ino != 0 && status.st_dev == job.st_dev && status.st_ino == job.st_ino) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is the job itself; name another file for the PDF");
  }
  if (exists && S_ISLNK(status.st_mode)) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is a symbolic link; name the file it points to");
  }
  if (exists && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
    fd_ = open(name_.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) throw PrinterFailure(kDeviceUnavailable, Reason("opening " + name_, errno));
    return;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    throw PrinterFailure(kDeviceUnavailable, name_ + " is not a regular file, a FIFO or a character device");
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) throw PrinterFailure(kDeviceUnavailable, Reason("creating a file beside " + name_, errno));
  temporary_ = pattern;
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

PdfOutput::~PdfOutput() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

// Not synced: the raw job, synced before any PDF is made, can always be set again.
void PdfOutput::Commit() {
  const int closed = close(fd_);
  const int error = errno;
  fd_ = -1;
  if (closed != 0) throw PrinterFailure(FailureOfWriteError(error), Reason("closing " + name_, error));
  if (temporary_.empty()) return;
  if (rename(temporary_.c_str(), name_.c_str()) != 0) {
    throw PrinterFailure(kDeviceFault, Reason("naming " + name_, errno));
  }
  temporary_.clear();
}

struct PdfWriter::Cairo {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  std::vector<cairo_glyph_t> glyphs;  // one page's
  std::unordered_map<char32_t, unsigned long> glyph_of;
};

unsigned long PdfWriter::GlyphOf(char32_t character) {
  const auto known = cairo_->glyph_of.find(character);
  if (known != cairo_->glyph_of.end()) return known->second;
  const std::string text = Utf8(std::u32string(1, character));
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  unsigned long glyph = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cairo_->context), 0, 0, text.data(),
                                       static_cast<int>(text.size()), &glyphs, &count, nullptr, nullptr,
                                       nullptr) == CAIRO_STATUS_SUCCESS &&
      count > 0) {
    glyph = glyphs[0].index;
  }
  cairo_glyph_free(glyphs);
  cairo_->glyph_of.emplace(character, glyph);
  return glyph;
}

namespace {

// Writes what is buffered; false, with the error kept, when the file takes it not all.
bool Flush(PdfWriter::Sink& sink) {
  std::string_view rest = sink.buffer;
  while (!rest.empty()) {
    const ssize_t written = write(sink.fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      sink.error = written < 0 ? errno : EIO;
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  sink.buffer.clear();
  return true;
}

// cairo writes in many small pieces; they go to the file a buffer at a time.
cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto& sink = *static_cast<PdfWriter::Sink*>(closure);
  sink.buffer.append(reinterpret_cast<const char*>(data), length);
  if (sink.buffer.size() >= PdfWriter::Sink::kSize && !Flush(sink)) return CAIRO_STATUS_WRITE_ERROR;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfWriter::PdfWriter(int fd, std::string where, PaperSize paper)
    : where_(std::move(where)), layout_(paper), cairo_(std::make_unique<Cairo>()) {
  sink_.fd = fd;
  sink_.buffer.reserve(Sink::kSize * 2);
  cairo_->surface = cairo_pdf_surface_create_for_stream(WriteToSink, &sink_, paper.width_points, paper.height_points);
  cairo_->context = cairo_create(cairo_->surface);
  cairo_set_font_face(cairo_->context, MonospaceFace());
  cairo_set_font_size(cairo_->context, layout_.font_size());
  // Advances exactly as the face gives them, so every column falls where the layout says.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cairo_->context, options);
  cairo_font_options_destroy(options);
}

PdfWriter::~PdfWriter() {
  if (cairo_->context != nullptr) cairo_destroy(cairo_->context);
  if (cairo_->surface != nullptr) cairo_surface_destroy(cairo_->surface);
}

void PdfWriter::AddPage(const PrintedPage& page) {
  title_.See(page);
  const std::optional<PlacedPage> placed = layout_.Place(page);
  if (!placed) return;
  // The whole page in one call, each printed character at its column: cairo's cost is
  // mostly per call, and blanks draw nothing.
  const double column = kDejaVuSansMono.advance * layout_.font_size();
  cairo_->glyphs.clear();
  for (const PlacedLine& line : placed->lines) {
    for (std::size_t at = 0; at < line.text.size(); ++at) {
      if (line.text[at] == U' ') continue;
      cairo_->glyphs.push_back({GlyphOf(line.text[at]), line.x + static_cast<double>(at) * column, line.baseline});
    }
  }
  cairo_show_glyphs(cairo_->context, cairo_->glyphs.data(), static_cast<int>(cairo_->glyphs.size()));
  cairo_show_page(cairo_->context);
  ++pages_;
  ThrowIfFailed();
}

void PdfWriter::AddBlankPage() {
  cairo_show_page(cairo_->context);
  ++pages_;
  ThrowIfFailed();
}

void PdfWriter::Finish() {
  const std::string title = set_title_.empty() ? title_.Text() : set_title_;
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATOR, "Quorvane");
  // cairo writes no date for an empty one.
  if (!dated_) cairo_pdf_surface_set_metadata(cairo_->surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_destroy(cairo_->context);
  cairo_->context = nullptr;
  cairo_surface_finish(cairo_->surface);
  ThrowIfFailed();
  Flush(sink_);
  ThrowIfFailed();
}

void PdfWriter::ThrowIfFailed() {
  if (sink_.error != 0) throw PrinterFailure(FailureOfWriteError(sink_.error), Reason("writing " + where_, sink_.error));
  cairo_status_t status = cairo_surface_status(cairo_->surface);
  if (status == CAIRO_STATUS_SUCCESS && cairo_->context != nullptr) status = cairo_status(cairo_->context);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw PrinterFailure(kDeviceFault, "writing " + where_ + ": " + cairo_status_to_string(status));
  }
}

int WritePdfFile(std::string_view job_bytes, PaperSize paper, const std::filesystem::path& output) {
  PdfOutput file(output, {});
  PdfWriter writer(file.fd(), file.name(), paper);
  PrintedPageReader reader([&writer](const PrintedPage& page) { writer.AddPage(page); });
  reader.Read(job_bytes);
  reader.Finish();
  if (writer.pages() == 0) return 0;
  writer.Finish();
  file.Commit();
  return writer.pages();
}

}  // namespace quorvane
