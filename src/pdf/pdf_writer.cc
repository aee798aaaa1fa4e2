#include "pdf/pdf_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "pdf/font_subset.h"
#include "pdf/pdf_face.h"
#include "pdf/stream_compressor.h"
#include "platform/printer.h"

namespace quorvane {
namespace {

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Object numbers: the document's own objects first, then each page's content and page.
constexpr int kCatalog = 1, kPageTree = 2, kFont = 3, kCidFont = 4, kFontDescriptor = 5, kFontFile = 6,
              kToUnicode = 7, kInfo = 8, kFirstPage = 9;

int ContentObject(int page) { return kFirstPage + 2 * page; }
int PageObject(int page) { return kFirstPage + 2 * page + 1; }

// An indirect reference to the object `number`.
std::string Reference(int number) { return std::to_string(number) + " 0 R"; }

constexpr std::uint16_t kNoGlyphYet = 0xffff;

// A number as PDF writes it: rounded to thousandths, halves to even as the exact value
// rounds, at most three decimals, no trailing zeros.
void AppendNumber(std::string& out, double value) {
  const double scaled = value * 1000;
  // What the product lost, so that a product that lands on a half rounds as the exact one.
  const double lost = std::fma(value, 1000, -scaled);
  double thousandths = std::nearbyint(scaled);
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5 && lost != 0) {
    thousandths = lost > 0 ? std::ceil(scaled) : std::floor(scaled);
  }
  const long long whole = static_cast<long long>(thousandths);
  const unsigned long long size = whole < 0 ? 0ull - static_cast<unsigned long long>(whole) : whole;
  if (whole < 0) out.push_back('-');
  out += std::to_string(size / 1000);
  unsigned long long decimals = size % 1000;
  if (decimals == 0) return;
  int digits = 3;
  while (decimals % 10 == 0) decimals /= 10, --digits;
  const std::string text = std::to_string(decimals);
  out.push_back('.');
  out.append(static_cast<std::size_t>(digits) - text.size(), '0');
  out += text;
}

std::string Number(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

// A 2-byte glyph code inside a literal string: the string's delimiters, the escape and
// the line ends, which a reader would change, are escaped.
void AppendCode(std::string& out, std::uint16_t code) {
  for (const unsigned char byte : {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xff)}) {
    if (byte == '(' || byte == ')' || byte == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(byte));
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      out += "\\n";
    } else {
      out.push_back(static_cast<char>(byte));
    }
  }
}

void AppendHex16(std::string& out, std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[value >> shift & 0xf]);
}

// A character as UTF-16 code units in hexadecimal, as ToUnicode and text strings want it.
void AppendUtf16(std::string& out, char32_t character) {
  if (character < 0x10000) return AppendHex16(out, character);
  AppendHex16(out, 0xd800 + ((character - 0x10000) >> 10));
  AppendHex16(out, 0xdc00 + ((character - 0x10000) & 0x3ff));
}

// UTF-8 text as a PDF text string (UTF-16 with its byte order mark); a byte that is not
// UTF-8 becomes U+FFFD.
std::string TextString(std::string_view utf8) {
  std::string out = "<FEFF";
  for (std::size_t at = 0; at < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t character = length == 1 ? lead : length == 0 ? 0 : lead & (0x7f >> length);
    bool valid = length != 0 && at + length <= utf8.size();
    for (std::size_t next = 1; valid && next < length; ++next) {
      const unsigned char byte = static_cast<unsigned char>(utf8[at + next]);
      valid = (byte & 0xc0) == 0x80;
      character = character << 6 | (byte & 0x3f);
    }
    valid = valid && character <= 0x10ffff && !(character >= 0xd800 && character <= 0xdfff);
    AppendUtf16(out, valid ? character : U'\xfffd');
    at += valid ? length : 1;
  }
  return out + ">";
}

// Six capital letters that name the subset, the same for the same glyphs.
std::string SubsetTag(const std::vector<char32_t>& characters) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char32_t character : characters) hash = (hash ^ character) * 1099511628211ull;
  std::string tag;
  for (int letter = 0; letter < 6; ++letter, hash /= 26) tag.push_back(static_cast<char>('A' + hash % 26));
  return tag;
}

}  // namespace

struct PdfWriter::Document {
  explicit Document(const PdfFace& face) : face(face), font(face.none_used) {
    ascii.fill(kNoGlyphYet);
    characters.push_back(0);
  }

  // The subset's glyph for a character, .notdef where the face has none.
  std::uint16_t GlyphOf(char32_t character) {
    if (character < ascii.size() && ascii[character] != kNoGlyphYet) return ascii[character];
    if (character >= ascii.size()) {
      const auto known = glyph_of.find(character);
      if (known != glyph_of.end()) return known->second;
    }
    const std::uint16_t glyph = font.Use(face.font.GlyphOf(character));
    if (glyph == characters.size()) characters.push_back(character);
    if (character < ascii.size()) ascii[character] = glyph;
    else glyph_of.emplace(character, glyph);
    return glyph;
  }

  const PdfFace& face;
  TrueTypeSubset font;
  std::array<std::uint16_t, 128> ascii;               // the subset's glyph of each ASCII character
  std::unordered_map<char32_t, std::uint16_t> glyph_of;  // of the others
  std::vector<char32_t> characters;                   // the first character of each subset glyph
  std::vector<std::uint64_t> offsets = std::vector<std::uint64_t>(kFirstPage, 0);  // by object
  StreamCompressor compressor;
  std::string content;  // one page's, reused
};

namespace {

// The process's face, for the PDF `where`.
const PdfFace& FaceFor(const std::string& where) {
  try {
    return MonospaceFace();
  } catch (const std::runtime_error& why) {
    throw PrinterFailure(kDeviceFault, "no font to set " + where + " in: " + why.what());
  }
}

}  // namespace

PdfWriter::PdfWriter(ByteSink& sink, std::string where, PaperSize paper)
    : PdfWriter(sink, where, paper, FaceFor(where)) {}

// The layout takes the advance of the face it sets the pages in.
PdfWriter::PdfWriter(ByteSink& sink, std::string where, PaperSize paper, const PdfFace& face)
    : where_(std::move(where)), layout_(paper, face.metrics), sink_(sink) {
  document_ = std::make_unique<Document>(face);
  buffer_.reserve(kBufferSize * 2);
  // The binary comment tells transfer programs that the file is not text.
  Emit("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::Emit(std::string_view bytes) {
  if (error_ != 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void PdfWriter::Flush() {
  if (error_ != 0) return;
  error_ = sink_.Write(buffer_);
  flushed_ += buffer_.size();
  buffer_.clear();
}

void PdfWriter::BeginObject(int number) {
  if (static_cast<std::size_t>(number) >= document_->offsets.size()) document_->offsets.resize(number + 1, 0);
  document_->offsets[number] = Offset();
  Emit(std::to_string(number) + " 0 obj\n");
}

void PdfWriter::EmitStream(int number, std::string_view data, const std::string& entries) {
  const std::string_view compressed = document_->compressor.Compress(data);
  BeginObject(number);
  Emit("<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode" + entries + " >>\nstream\n");
  Emit(compressed);
  Emit("\nendstream\nendobj\n");
}

void PdfWriter::EmitPage(std::string_view content) {
  EmitStream(ContentObject(pages_), content, "");
  BeginObject(PageObject(pages_));
  Emit("<< /Type /Page /Parent " + Reference(kPageTree) + " /Contents " + Reference(ContentObject(pages_)) + " >>\nendobj\n");
  ++pages_;
  ThrowIfFailed();
}

void PdfWriter::AddPage(const PrintedPage& page) {
  title_.See(page);
  const std::optional<PlacedPage> placed = layout_.Place(page);
  if (!placed) return;
  // One text object for the page and one string for each line, its blanks included:
  // the face's advance puts every character in its column.
  std::string& content = document_->content;
  content = "BT\n/F1 ";
  AppendNumber(content, layout_.font_size());
  content += " Tf\n";
  for (const PlacedLine& line : placed->lines) {
    content += "1 0 0 1 ";
    AppendNumber(content, line.x);
    content.push_back(' ');
    AppendNumber(content, layout_.paper().height_points - line.baseline);
    content += " Tm (";
    for (const char32_t character : line.text) AppendCode(content, document_->GlyphOf(character));
    content += ") Tj\n";
  }
  content += "ET\n";
  content += std::exchange(next_mark_, std::string());
  EmitPage(content);
}

void PdfWriter::MarkNextPage(const PageMark& mark) {
  const double height = layout_.paper().height_points;
  std::string& out = next_mark_;
  out = "BT\n/F1 ";
  AppendNumber(out, layout_.font_size());
  out += " Tf\n1 0 0 1 ";
  AppendNumber(out, layout_.ColumnX(mark.column));
  out.push_back(' ');
  AppendNumber(out, height - layout_.RowBaseline(mark.row));
  out += " Tm (";
  for (const char32_t character : mark.text) AppendCode(out, document_->GlyphOf(character));
  out += ") Tj\nET\n";
  const ModuleSquare& square = mark.square;
  if (square.size == 0) return;
  const double module = mark.square_rows * layout_.font_size() / square.size;
  const double left = layout_.ColumnX(mark.square_column);
  const double top = height - layout_.RowBaseline(mark.square_row);
  // Each run of dark modules in a row is one rectangle; all of them one path, filled.
  out += "q 0 g\n";
  for (int row = 0; row < square.size; ++row) {
    for (int column = 0; column < square.size;) {
      if (!square.Dark(row, column)) {
        ++column;
        continue;
      }
      int end = column;
      while (end < square.size && square.Dark(row, end)) ++end;
      AppendNumber(out, left + column * module);
      out.push_back(' ');
      AppendNumber(out, top - (row + 1) * module);
      out.push_back(' ');
      AppendNumber(out, (end - column) * module);
      out.push_back(' ');
      AppendNumber(out, module);
      out += " re\n";
      column = end;
    }
  }
  out += "f\nQ\n";
}

void PdfWriter::AddBlankPage() { EmitPage(""); }

void PdfWriter::EmitFont() {
  Document& document = *document_;
  const PdfFace& face = document.face;
  const std::string font_file = document.font.FontFile();
  const std::string name = "/" + SubsetTag(document.characters) + "+" + face.name;
  const double per_unit = 1000.0 / document.font.units_per_em();
  const TrueTypeSubset::Metrics& metrics = document.font.metrics();

  EmitStream(kFontFile, font_file, " /Length1 " + std::to_string(font_file.size()));
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // At most 100 entries a block.
  for (std::size_t first = 1; first < document.characters.size(); first += 100) {
    const std::size_t last = std::min(document.characters.size(), first + 100);
    cmap += std::to_string(last - first) + " beginbfchar\n";
    for (std::size_t glyph = first; glyph < last; ++glyph) {
      cmap += "<";
      AppendHex16(cmap, static_cast<std::uint32_t>(glyph));
      cmap += "> <";
      AppendUtf16(cmap, document.characters[glyph]);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  EmitStream(kToUnicode, cmap, "");

  BeginObject(kFontDescriptor);
  // Flags: symbolic, as its glyphs are chosen by number, and fixed pitch where it is.
  Emit("<< /Type /FontDescriptor /FontName " + name + " /Flags " + (face.font.fixed_pitch() ? "5" : "4") +
       " /FontBBox [" + Number(metrics.x_min * per_unit) + " " + Number(metrics.y_min * per_unit) + " " +
       Number(metrics.x_max * per_unit) + " " + Number(metrics.y_max * per_unit) + "] /ItalicAngle 0 /Ascent " +
       Number(metrics.ascender * per_unit) + " /Descent " + Number(metrics.descender * per_unit) +
       " /CapHeight " + Number(metrics.ascender * per_unit) + " /StemV 80 /FontFile2 " + Reference(kFontFile) + " >>\nendobj\n");

  std::string widths;
  for (std::size_t glyph = 0; glyph < document.characters.size(); ++glyph) {
    widths += (glyph == 0 ? "" : " ") + Number(document.font.Advance(static_cast<std::uint16_t>(glyph)) * per_unit);
  }
  BeginObject(kCidFont);
  Emit("<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
       " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
       Reference(kFontDescriptor) + " /CIDToGIDMap /Identity /W [0 [" + widths + "]] >>\nendobj\n");
  BeginObject(kFont);
  Emit("<< /Type /Font /Subtype /Type0 /BaseFont " + name +
       " /Encoding /Identity-H /DescendantFonts [" + Reference(kCidFont) + "] /ToUnicode " + Reference(kToUnicode) +
       " >>\nendobj\n");
}

void PdfWriter::Finish() {
  EmitFont();

  BeginObject(kInfo);
  std::string info = "<< /Title " + TextString(set_title_.empty() ? title_.Text() : set_title_) + " /Creator (Quorvane)";
  if (dated_) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[32];
    if (gmtime_r(&now, &utc) != nullptr && std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc) != 0) {
      info += std::string(" /CreationDate (") + date + ")";
    }
  }
  Emit(info + " >>\nendobj\n");

  // Every page has the same paper, which its parent gives it, and the face.
  BeginObject(kPageTree);
  Emit("<< /Type /Pages /MediaBox [0 0 " + Number(layout_.paper().width_points) + " " +
       Number(layout_.paper().height_points) + "] /Resources << /Font << /F1 " + Reference(kFont) + " >> >> /Count " +
       std::to_string(pages_) + " /Kids [");
  for (int page = 0; page < pages_; ++page) Emit((page % 10 == 0 ? "\n" : " ") + Reference(PageObject(page)));
  Emit("\n] >>\nendobj\n");
  BeginObject(kCatalog);
  Emit("<< /Type /Catalog /Pages " + Reference(kPageTree) + " >>\nendobj\n");

  const std::uint64_t xref = Offset();
  const std::vector<std::uint64_t>& offsets = document_->offsets;
  Emit("xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n");
  for (std::size_t object = 1; object < offsets.size(); ++object) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets[object]));
    Emit(entry);
  }
  Emit("trailer\n<< /Size " + std::to_string(offsets.size()) + " /Root " + Reference(kCatalog) + " /Info " + Reference(kInfo) +
       " >>\nstartxref\n" +
       std::to_string(xref) + "\n%%EOF\n");
  Flush();
  ThrowIfFailed();
}

void PdfWriter::ThrowIfFailed() {
  if (error_ != 0) throw PrinterFailure(KindOfWriteError(error_), Reason("writing " + where_, error_));
}

int WriteJobPdf(std::string_view job_bytes, PaperSize paper, ByteSink& sink, const std::string& where) {
  PdfWriter writer(sink, where, paper);
  PrintedPageReader reader([&writer](const PrintedPage& page) { writer.AddPage(page); });
  reader.Read(job_bytes);
  reader.Finish();
  if (writer.pages() == 0) return 0;
  writer.Finish();
  return writer.pages();
}

}  // namespace quorvane
