#include "pdf/pdf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "output/spoken_math.h"
#include "pages/large_print.h"
#include "pages/sheet_reading.h"
#include "pdf/font_subset.h"
#include "platform/cp437.h"
#include "pdf/pdf_face.h"
#include "pdf/stream_compressor.h"
#include "platform/printer.h"

namespace quorvane {
namespace {

std::string Reason(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Object numbers: the document's own objects first, then each page's and its structure's
// as they come.
constexpr int kCatalog = 1, kPageTree = 2, kFont = 3, kCidFont = 4, kFontDescriptor = 5, kFontFile = 6,
              kToUnicode = 7, kInfo = 8, kStructTreeRoot = 9, kDocumentElement = 10, kMetadata = 11,
              kParentTree = 12, kFirstFree = 13;

// An indirect reference to the object `number`.
std::string Reference(int number) { return std::to_string(number) + " 0 R"; }

constexpr std::uint16_t kNoGlyphYet = 0xffff;

// A number in thousandths, rounded halves to even as the exact value rounds.
long long Thousandths(double value) {
  const double scaled = value * 1000;
  // What the product lost, so that a product that lands on a half rounds as the exact one.
  const double lost = std::fma(value, 1000, -scaled);
  double thousandths = std::nearbyint(scaled);
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5 && lost != 0) {
    thousandths = lost > 0 ? std::ceil(scaled) : std::floor(scaled);
  }
  return static_cast<long long>(thousandths);
}

// Thousandths as PDF writes a number: at most three decimals, no trailing zeros. Each
// piece of a page's content is made in a buffer of its own and appended at once: a call
// for each character costs most of the page's time in the browser.
// Written at `out`, which has room for kMostNumberBytes; returns the end.
constexpr std::size_t kMostNumberBytes = 32;
char* PutThousandths(char* out, long long whole) {
  const unsigned long long size = whole < 0 ? 0ull - static_cast<unsigned long long>(whole) : whole;
  if (whole < 0) *out++ = '-';
  out = std::to_chars(out, out + kMostNumberBytes - 6, size / 1000).ptr;
  if (unsigned decimals = static_cast<unsigned>(size % 1000); decimals != 0) {
    *out++ = '.';
    for (unsigned place = 100; decimals != 0; place /= 10) {
      *out++ = static_cast<char>('0' + decimals / place);
      decimals %= place;
    }
  }
  return out;
}

void AppendThousandths(std::string& out, long long whole) {
  char text[kMostNumberBytes];
  out.append(text, PutThousandths(text, whole));
}

// A number as PDF writes it: rounded to thousandths.
void AppendNumber(std::string& out, double value) { AppendThousandths(out, Thousandths(value)); }

std::string Number(double value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

// The most bytes PutCode writes.
constexpr std::size_t kMostCodeBytes = 4;

// A 2-byte glyph code inside a literal string, written at `out`: the string's delimiters,
// the escape and the line ends, which a reader would change, are escaped. Returns the end.
char* PutCode(char* out, std::uint16_t code) {
  for (const unsigned char byte : {static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code & 0xff)}) {
    if (byte == '(' || byte == ')' || byte == '\\') {
      *out++ = '\\';
      *out++ = static_cast<char>(byte);
    } else if (byte == '\r' || byte == '\n') {
      *out++ = '\\';
      *out++ = byte == '\r' ? 'r' : 'n';
    } else {
      *out++ = static_cast<char>(byte);
    }
  }
  return out;
}

void AppendCode(std::string& out, std::uint16_t code) {
  char bytes[kMostCodeBytes];
  out.append(bytes, PutCode(bytes, code));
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

// UTF-8 text as a PDF text string, a literal one where it is printable ASCII.
std::string PdfString(std::string_view utf8) {
  if (!std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= ' ' && c <= '~'; })) return TextString(utf8);
  std::string out(2 * utf8.size() + 2, '\0');
  char* end = out.data();
  *end++ = '(';
  for (const char c : utf8) {
    if (c == '(' || c == ')' || c == '\\') *end++ = '\\';
    *end++ = c;
  }
  *end++ = ')';
  out.resize(static_cast<std::size_t>(end - out.data()));
  return out;
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out.push_back(c);
  }
  return out;
}

// Six capital letters that name the subset, the same for the same glyphs.
std::string SubsetTag(const std::vector<char32_t>& characters) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char32_t character : characters) hash = (hash ^ character) * 1099511628211ull;
  std::string tag;
  for (int letter = 0; letter < 6; ++letter, hash /= 26) tag.push_back(static_cast<char>('A' + hash % 26));
  return tag;
}

void AppendInteger(std::string& out, int value) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// " 12 0 R", a kid's reference in an array.
void AppendKid(std::string& out, int number) {
  char text[24] = " ";
  char* end = std::to_chars(text + 1, text + sizeof text, number).ptr;
  std::memcpy(end, " 0 R", 4);
  out.append(text, end + 4);
}

// What the structure needs of a run.
struct RunReading {
  Reading reading;
  int problem;
  int step;
  bool continued;
};

// The structure of what the pages say, built as their runs come in reading order. Each
// element is written once its last kid is known, so no more than one part's open
// elements are ever held, however many versions a set has.
class StructureTree {
 public:
  using EmitObject = std::function<void(int number, std::string_view body)>;
  StructureTree(EmitObject emit, std::function<int()> new_object)
      : emit_(std::move(emit)), new_object_(std::move(new_object)) {}

  void BeginPage(int page_object) {
    page_ = page_object;
    owners_.clear();
  }

  // Appends to `content` the operator that opens the marked content of `run`, which says
  // `text`, its owner recorded; the run's drawing is closed by EMC.
  void Mark(const RunReading& run, std::u32string_view text, std::string& content) {
    if (run.continued && pending_ != 0 && run.reading != Reading::kText) {
      return Tag(content, pending_type_, Continue(text));
    }
    ClosePending();
    switch (run.reading) {
      case Reading::kDecoration:
        content += "/Artifact BMC\n";
        return;
      case Reading::kPageHeading:
        content += "/Artifact<</Type/Pagination/Subtype/Header>>BDC\n";
        return;
      case Reading::kTitle:
        CloseSection();
        section_ = new_object_();
        AppendKid(document_kids_, section_);
        return Tag(content, "H1", Leaf("H1", section_, section_kids_));
      case Reading::kLabel:
        CloseItem();
        OpenItem(run.problem);
        return Tag(content, "Lbl", Leaf("Lbl", item_, item_kids_));
      case Reading::kFormula:
      case Reading::kText:
        if (run.problem != 0) return MarkInProblem(run, text, content);
        [[fallthrough]];
      case Reading::kLine:
        CloseList();
        return Tag(content, "P", Leaf("P", Container(), ContainerKids()));
    }
  }

  // The owner of each MCID of the page, in MCID order, as a PDF array; empty when the
  // page marks nothing.
  std::string PageOwners() const {
    if (owners_.empty()) return "";
    std::string array = "[";
    for (const int owner : owners_) AppendKid(array, owner);
    return array + "]";
  }

  // Writes every element still open, the document's last.
  void Finish() {
    ClosePending();
    CloseSection();
    Element("Document", kStructTreeRoot, document_kids_, kDocumentElement);
  }

 private:
  static void Tag(std::string& content, std::string_view type, int mcid) {
    char text[64] = "/";
    char* end = std::copy(type.begin(), type.end(), text + 1);
    end = std::copy_n("<</MCID ", 8, end);
    end = std::to_chars(end, text + sizeof text, mcid).ptr;
    content.append(text, std::copy_n(">>BDC\n", 6, end));
  }

  int Container() const { return section_ != 0 ? section_ : kDocumentElement; }
  std::string& ContainerKids() { return section_ != 0 ? section_kids_ : document_kids_; }

  // Writes the element `number` of `type` under `parent` with `kids`, then forgets them.
  void Element(std::string_view type, int parent, std::string& kids, int number, std::string_view more = "") {
    body_ = "<</S/";
    body_ += type;
    body_ += "/P";
    AppendKid(body_, parent);
    body_ += more;
    body_ += "/K[";
    body_ += kids;
    body_ += "]>>";
    emit_(number, body_);
    kids.clear();
  }

  // A new element of `type` under `parent` that holds the next MCID of the page, added to
  // the parent's `kids`; returns the MCID. The element is written once the runs it goes
  // on over have come.
  int Leaf(std::string_view type, int parent, std::string& kids) {
    pending_ = new_object_();
    pending_type_ = type;
    pending_page_ = page_;
    const int mcid = static_cast<int>(owners_.size());
    owners_.push_back(pending_);
    pending_body_ = "<</S/";
    pending_body_ += type;
    pending_body_ += "/P";
    AppendKid(pending_body_, parent);
    pending_body_ += "/Pg";
    AppendKid(pending_body_, page_);
    pending_body_ += "/K[";
    AppendInteger(pending_body_, mcid);
    pending_text_.clear();
    AppendKid(kids, pending_);
    return mcid;
  }

  // The next MCID of the page for the rest of the pending element's text.
  int Continue(std::u32string_view text) {
    const int mcid = static_cast<int>(owners_.size());
    owners_.push_back(pending_);
    if (page_ == pending_page_) {
      pending_body_.push_back(' ');
      AppendInteger(pending_body_, mcid);
    } else {
      pending_body_ += "<</Type/MCR/Pg";
      AppendKid(pending_body_, page_);
      pending_body_ += "/MCID ";
      AppendInteger(pending_body_, mcid);
      pending_body_ += ">>";
    }
    pending_text_ += ' ';
    pending_text_ += Utf8(text);
    return mcid;
  }

  void ClosePending() {
    if (pending_ == 0) return;
    pending_body_ += "]";
    if (pending_type_ == "Formula") {
      pending_body_ += "/Alt";
      pending_body_ += PdfString(SpokenMath(pending_text_));
    }
    pending_body_ += ">>";
    emit_(pending_, pending_body_);
    pending_ = 0;
  }

  // The next MCID of the page held by `owner` itself, added to its `kids`.
  int OwnMcid(int owner, std::string& kids) {
    const int mcid = static_cast<int>(owners_.size());
    owners_.push_back(owner);
    kids += "<</Type/MCR/Pg";
    AppendKid(kids, page_);
    kids += "/MCID ";
    AppendInteger(kids, mcid);
    kids += ">>";
    return mcid;
  }

  void MarkInProblem(const RunReading& run, std::u32string_view text, std::string& content) {
    if (run.problem != problem_) {
      CloseItem();
      OpenItem(run.problem);
    }
    int parent = body_element_;
    std::string* kids = &body_kids_;
    if (run.step != 0) {
      if (run.step != step_) {
        CloseStep();
        step_ = run.step;
        step_element_ = new_object_();
        AppendKid(body_kids_, step_element_);
      }
      parent = step_element_;
      kids = &step_kids_;
    }
    if (run.reading == Reading::kText) return Tag(content, "Span", OwnMcid(parent, *kids));
    Tag(content, "Formula", Leaf("Formula", parent, *kids));
    pending_text_ = Utf8(text);
  }

  void OpenItem(int problem) {
    if (list_ == 0) {
      list_ = new_object_();
      list_parent_ = Container();
      AppendKid(ContainerKids(), list_);
    }
    problem_ = problem;
    item_ = new_object_();
    body_element_ = new_object_();
    AppendKid(list_kids_, item_);
  }

  void CloseStep() {
    if (step_element_ == 0) return;
    Element("P", body_element_, step_kids_, step_element_);
    step_element_ = step_ = 0;
  }

  void CloseItem() {
    if (item_ == 0) return;
    CloseStep();
    Element("LBody", item_, body_kids_, body_element_);
    AppendKid(item_kids_, body_element_);
    Element("LI", list_, item_kids_, item_);
    item_ = body_element_ = problem_ = 0;
  }

  void CloseList() {
    CloseItem();
    if (list_ == 0) return;
    Element("L", list_parent_, list_kids_, list_, "/A<</O/List/ListNumbering/Decimal>>");
    list_ = 0;
  }

  void CloseSection() {
    CloseList();
    if (section_ == 0) return;
    Element("Sect", kDocumentElement, section_kids_, section_);
    section_ = 0;
  }

  EmitObject emit_;
  std::function<int()> new_object_;
  int page_ = 0;
  std::vector<int> owners_;  // of the page's MCIDs
  std::string body_;         // the element being written
  // The last leaf, written when the next run shows it does not go on.
  int pending_ = 0, pending_page_ = 0;
  std::string_view pending_type_;
  std::string pending_body_, pending_text_;
  std::string document_kids_;
  int section_ = 0, list_ = 0, list_parent_ = 0, item_ = 0, body_element_ = 0, step_element_ = 0;
  int problem_ = 0, step_ = 0;
  std::string section_kids_, list_kids_, item_kids_, body_kids_, step_kids_;
};

}  // namespace

// A page's runs as the setting's thread takes them: their texts in one string, so that a
// page crosses threads in a few blocks of memory, not one a run.
struct PdfWriter::PageToSet {
  struct Run {
    double x;
    double baseline;
    std::uint32_t start, size;  // of its text in `text`
    RunReading reading;
  };
  std::u32string text;
  std::vector<Run> runs;
  std::string drawing;  // besides the runs' text, drawn after it as an artifact

  PageToSet(const SetPage& page, std::string drawing) : drawing(std::move(drawing)) {
    std::size_t size = 0;
    for (const SetRun& set : page) size += set.run.text.size();
    text.reserve(size);
    runs.reserve(page.size());
    for (const SetRun& set : page) {
      const ReadRun& run = set.run;
      runs.push_back({set.x, set.baseline, static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(run.text.size()), {run.reading, run.problem, run.step, run.continued}});
      text += run.text;
    }
  }
  std::size_t bytes() const { return text.size() * sizeof(char32_t) + runs.size() * sizeof(Run) + drawing.size(); }
};

namespace {

struct PackedStream {
  int first;   // of its range
  int count;   // of its objects, the range's first numbers
  int stream;  // its object's number
};

}  // namespace

// Numbers given out together for objects packed into one object stream, which is written
// once every object of the range is.
struct PdfWriter::PackedRange {
  struct Body {
    std::uint32_t start = 0, size = 0;  // in bodies; of size 0 until written
  };
  int first = 0;
  int given = 0;  // of the range's numbers
  int written = 0;
  std::string bodies;  // in the order written
  std::vector<Body> at;  // of each number of the range, by its place in it
};

struct PdfWriter::Document {
  Document(const PdfFace& face, StructureTree::EmitObject emit, std::function<int()> new_object)
      : face(face), font(face.none_used), structure(std::move(emit), std::move(new_object)) {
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
  std::vector<std::pair<int, std::uint64_t>> placed;  // each object written on its own, and where
  int next_object = kFirstFree;
  std::vector<PackedRange> open_ranges;  // with objects yet to come, the newest last
  std::vector<PackedStream> packed;      // ranges written as object streams
  std::string packed_data;               // one object stream's, reused
  std::vector<int> page_objects;
  std::vector<std::pair<int, int>> parent_tree;  // each marked page's StructParents and its owners' array
  StructureTree structure;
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
  document_ = std::make_unique<Document>(
      face, [this](int number, std::string_view body) { EmitPacked(number, body); }, [this] { return NewPackedObject(); });
  buffer_.reserve(kBufferSize * 2);
  // The binary comment tells transfer programs that the file is not text.
  Emit("%PDF-1.7\n%\xe2\xe3\xcf\xd3\n");
}

PdfWriter::~PdfWriter() = default;

void PdfWriter::Write(std::function<void()> write, std::size_t bytes) {
  if (all_set_) return write();
  writing_.Give(std::move(write), bytes);
}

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
  document_->placed.emplace_back(number, Offset());
  if (error_ != 0) return;
  AppendInteger(buffer_, number);
  buffer_ += " 0 obj\n";
}

int PdfWriter::NewObject() { return document_->next_object++; }

int PdfWriter::NewPackedObject() {
  std::vector<PackedRange>& open = document_->open_ranges;
  if (open.empty() || open.back().given == kPackedRange) {
    open.emplace_back();
    open.back().first = document_->next_object;
    open.back().at.resize(kPackedRange);
    document_->next_object += kPackedRange;
  }
  PackedRange& range = open.back();
  return range.first + range.given++;
}

void PdfWriter::EmitPacked(int number, std::string_view body) {
  if (number < kFirstFree) return EmitObject(number, body);
  std::vector<PackedRange>& open = document_->open_ranges;
  const auto range = std::find_if(open.begin(), open.end(), [number](const PackedRange& range) {
    return number >= range.first && number < range.first + kPackedRange;
  });
  range->at[static_cast<std::size_t>(number - range->first)] = {static_cast<std::uint32_t>(range->bodies.size()),
                                                               static_cast<std::uint32_t>(body.size())};
  ++range->written;
  range->bodies += body;
  range->bodies.push_back('\n');
  if (range->given == kPackedRange && range->written == kPackedRange) {
    WriteObjectStream(std::move(*range));
    open.erase(range);
  }
}

void PdfWriter::WriteObjectStream(PackedRange range) {
  const int stream = NewObject();
  document_->packed.push_back({range.first, range.written, stream});
  const std::size_t bytes = range.bodies.size();
  Write([this, range = std::move(range), stream] { EmitObjectStream(range, stream); }, bytes);
}

// The range's objects in the order of their numbers, so that each one's index in the
// stream is its place in the range.
void PdfWriter::EmitObjectStream(const PackedRange& range, int stream) {
  // Every number given is written, so the written are the range's first.
  const std::span<const PackedRange::Body> bodies(range.at.data(), static_cast<std::size_t>(range.written));
  std::string& data = document_->packed_data;
  data.clear();
  std::uint32_t offset = 0;
  for (std::size_t index = 0; index < bodies.size(); ++index) {
    char entry[32];
    char* end = std::to_chars(entry, entry + 12, range.first + static_cast<int>(index)).ptr;
    *end++ = ' ';
    end = std::to_chars(end, end + 12, offset).ptr;
    *end++ = ' ';
    data.append(entry, end);
    offset += bodies[index].size + 1;
  }
  const std::size_t first = data.size();
  for (const PackedRange::Body& body : bodies) data.append(range.bodies, body.start, body.size + 1);
  EmitStream(stream, data, " /Type /ObjStm /N " + std::to_string(bodies.size()) + " /First " + std::to_string(first));
}

void PdfWriter::EmitObject(int number, std::string_view body) {
  BeginObject(number);
  Emit(body);
  Emit("\nendobj\n");
}

void PdfWriter::EmitStream(int number, std::string_view data, const std::string& entries) {
  const std::string_view compressed = document_->compressor.Compress(data);
  BeginObject(number);
  Emit("<< /Length " + std::to_string(compressed.size()) + " /Filter /FlateDecode" + entries + " >>\nstream\n");
  Emit(compressed);
  Emit("\nendstream\nendobj\n");
}

void PdfWriter::EmitPage(int content_object, int page_object, std::string_view content) {
  std::string page = "<< /Type /Page /Parent " + Reference(kPageTree) + " /Contents " + Reference(content_object) + " /Tabs /S";
  const std::string owners = document_->structure.PageOwners();
  if (!owners.empty()) {
    const int array = NewPackedObject();
    EmitPacked(array, owners);
    page += " /StructParents " + std::to_string(document_->parent_tree.size());
    document_->parent_tree.emplace_back(static_cast<int>(document_->parent_tree.size()), array);
  }
  page += " >>";
  const std::size_t bytes = content.size() + page.size();
  Write(
      [this, content_object, page_object, content = std::string(content), page = std::move(page)] {
        EmitStream(content_object, content, "");
        EmitObject(page_object, page);
      },
      bytes);
  document_->page_objects.push_back(page_object);
}

void PdfWriter::SetLargePrint() {
  large_print_ = std::make_unique<LargePrintLayout>(layout_.paper(), document_->face.metrics,
                                                    [this](const SetPage& page) { SetLater(PageToSet(page, {})); });
}

void PdfWriter::AddPage(const PrintedPage& page) {
  title_.See(page);
  if (!PrintsSomething(page)) return;
  std::vector<ReadRun> runs = reader_.Read(page);
  const std::optional<PageMark> mark = std::exchange(next_mark_, std::nullopt);
  // The mark's text is read after the sheet's heading lines, before its problems; its
  // modules are an artifact, the code they hold being that text.
  std::size_t mark_at = runs.size();
  if (mark) {
    mark_at = static_cast<std::size_t>(
        std::find_if(runs.begin(), runs.end(), [](const ReadRun& run) { return run.problem != 0; }) - runs.begin());
    ReadRun text;
    text.row = static_cast<int>(mark->row);
    text.text = mark->text;
    runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(mark_at), std::move(text));
  }
  if (large_print_) return large_print_->Add(runs);
  SetPage set;
  set.reserve(runs.size());
  for (std::size_t at = 0; at < runs.size(); ++at) {
    if (at == mark_at) {
      set.push_back({layout_.ColumnX(mark->column), layout_.RowBaseline(mark->row), std::move(runs[at])});
      continue;
    }
    const PlacedLine placed = layout_.PlaceRun(runs[at].row, runs[at].column, {});
    set.push_back({placed.x, placed.baseline, std::move(runs[at])});
  }
  SetLater(PageToSet(set, mark ? ModulesDrawing(*mark) : std::string()));
}

void PdfWriter::SetLater(PageToSet page) {
  const std::size_t bytes = page.bytes();
  setting_.Give([this, page = std::move(page)] { EmitSetPage(page); }, bytes);
  ++pages_;
  ThrowIfFailed();
}

void PdfWriter::EmitSetPage(const PageToSet& page) {
  const std::vector<PageToSet::Run>& runs = page.runs;
  const int content_object = NewObject(), page_object = NewObject();
  document_->structure.BeginPage(page_object);
  if (runs.empty()) return EmitPage(content_object, page_object, "");
  // One text object for the page and one string for each run of what it says, in reading
  // order, each marked as its structure element's or as an artifact: the face's advance
  // puts every character in its column.
  const double size = large_print_ ? LargePrintLayout::kFontSize : layout_.font_size();
  std::string& content = document_->content;
  content = "BT\n/F1 ";
  AppendNumber(content, size);
  content += " Tf\n";
  // Each run's start is a move from the last one's, in the thousandths the file holds,
  // so that the moves add up to exactly where each run goes.
  long long x = 0, y = 0;
  for (const PageToSet::Run& set : runs) {
    const std::u32string_view text = std::u32string_view(page.text).substr(set.start, set.size);
    document_->structure.Mark(set.reading, text, content);
    const long long to_x = Thousandths(set.x), to_y = Thousandths(layout_.paper().height_points - set.baseline);
    char move[2 * kMostNumberBytes + 8];
    char* end = PutThousandths(move, to_x - x);
    *end++ = ' ';
    end = PutThousandths(end, to_y - y);
    content.append(move, std::copy_n(" Td(", 4, end));
    x = to_x;
    y = to_y;
    // The run's glyph codes a chunk at a time.
    char codes[64 * kMostCodeBytes];
    end = codes;
    for (const char32_t character : text) {
      if (end + kMostCodeBytes > std::end(codes)) {
        content.append(codes, end);
        end = codes;
      }
      if (large_print_ && (character == U'²' || character == U'³')) {
        content.append(codes, end);
        end = codes;
        AppendRaisedExponent(content, character, size);
      } else {
        end = PutCode(end, document_->GlyphOf(character));
      }
    }
    content.append(codes, end);
    content += ")Tj EMC\n";
  }
  content += "ET\n";
  if (!page.drawing.empty()) {
    content += "/Artifact BMC\n";
    content += page.drawing;
    content += "EMC\n";
  }
  EmitPage(content_object, page_object, content);
}

// A superscript two or three set as its digit, raised, at the exponents' size, and read
// as the superscript it stands for: inside a string, which it closes and opens again.
void PdfWriter::AppendRaisedExponent(std::string& content, char32_t exponent, double size) {
  const std::string digit = exponent == U'²' ? "2" : "3";
  content += ")Tj/Span<</ActualText" + TextString(exponent == U'²' ? "²" : "³") + ">>BDC/F1 ";
  AppendNumber(content, LargePrintLayout::kExponentSize);
  content += " Tf ";
  AppendNumber(content, size * 0.4);
  content += " Ts(";
  AppendCode(content, document_->GlyphOf(static_cast<char32_t>(digit[0])));
  content += ")Tj/F1 ";
  AppendNumber(content, size);
  content += " Tf 0 Ts EMC(";
}

void PdfWriter::MarkNextPage(const PageMark& mark) { next_mark_ = mark; }

std::string PdfWriter::ModulesDrawing(const PageMark& mark) const {
  const ModuleSquare& square = mark.square;
  if (square.size == 0) return "";
  const double height = layout_.paper().height_points;
  const double module = mark.square_rows * layout_.font_size() / square.size;
  const double left = layout_.ColumnX(mark.square_column);
  const double top = height - layout_.RowBaseline(mark.square_row);
  // Each run of dark modules in a row is one rectangle; all of them one path, filled.
  std::string out = "q 0 g\n";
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
  return out + "f\nQ\n";
}

void PdfWriter::AddBlankPage() {
  // Large print begins each part on an odd page itself.
  if (!large_print_) SetLater(PageToSet({}, {}));
}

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

void PdfWriter::EmitParentTree() {
  // A number tree of leaves of at most this many pages, as readers take arrays of 8191
  // entries at most.
  constexpr std::size_t kPagesALeaf = 1024;
  const std::vector<std::pair<int, int>>& pages = document_->parent_tree;
  auto numbers = [&](std::size_t first, std::size_t last) {
    std::string nums = "/Nums[";
    for (std::size_t at = first; at < last; ++at) {
      nums += std::to_string(pages[at].first) + ' ' + Reference(pages[at].second) + (at + 1 < last ? " " : "");
    }
    return nums + "]";
  };
  if (pages.size() <= kPagesALeaf) return EmitObject(kParentTree, "<<" + numbers(0, pages.size()) + ">>");
  std::string kids;
  for (std::size_t first = 0; first < pages.size(); first += kPagesALeaf) {
    const std::size_t last = std::min(pages.size(), first + kPagesALeaf);
    const int leaf = NewObject();
    EmitObject(leaf, "<</Limits[" + std::to_string(pages[first].first) + ' ' + std::to_string(pages[last - 1].first) +
                         "]" + numbers(first, last) + ">>");
    kids += Reference(leaf) + ' ';
  }
  EmitObject(kParentTree, "<</Kids[" + kids + "]>>");
}

void PdfWriter::EmitMetadata(const std::string& title) {
  const std::string xmp =
      "<?xpacket begin=\"\xef\xbb\xbf\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlEscaped(title) + "</rdf:li></rdf:Alt></dc:title>\n"
      "<dc:language><rdf:Bag><rdf:li>en-US</rdf:li></rdf:Bag></dc:language>\n"
      "<xmp:CreatorTool>Quorvane</xmp:CreatorTool>\n<pdfuaid:part>1</pdfuaid:part>\n"
      "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>";
  // Not compressed, so that tools that do not read streams still find it.
  BeginObject(kMetadata);
  Emit("<< /Type /Metadata /Subtype /XML /Length " + std::to_string(xmp.size()) + " >>\nstream\n" + xmp +
       "\nendstream\nendobj\n");
}

void PdfWriter::Finish() {
  if (large_print_) large_print_->Finish();
  setting_.Finish();
  writing_.Finish();
  all_set_ = true;
  ThrowIfFailed();
  EmitFont();

  const std::string title = set_title_.empty() ? title_.Text() : set_title_;
  BeginObject(kInfo);
  std::string info = "<< /Title " + TextString(title) + " /Creator (Quorvane)";
  if (dated_) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[32];
    if (gmtime_r(&now, &utc) != nullptr && std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc) != 0) {
      info += std::string(" /CreationDate (") + date + ")";
    }
  }
  Emit(info + " >>\nendobj\n");
  EmitMetadata(title);

  document_->structure.Finish();
  EmitParentTree();
  EmitObject(kStructTreeRoot, "<< /Type /StructTreeRoot /K " + Reference(kDocumentElement) + " /ParentTree " +
                                  Reference(kParentTree) + " /ParentTreeNextKey " +
                                  std::to_string(document_->parent_tree.size()) + " >>");

  // Every page has the same paper, which its parent gives it, and the face.
  BeginObject(kPageTree);
  Emit("<< /Type /Pages /MediaBox [0 0 " + Number(layout_.paper().width_points) + " " +
       Number(layout_.paper().height_points) + "] /Resources << /Font << /F1 " + Reference(kFont) + " >> >> /Count " +
       std::to_string(pages_) + " /Kids [");
  for (int page = 0; page < pages_; ++page) {
    Emit((page % 10 == 0 ? "\n" : " ") + Reference(document_->page_objects[static_cast<std::size_t>(page)]));
  }
  Emit("\n] >>\nendobj\n");
  BeginObject(kCatalog);
  Emit("<< /Type /Catalog /Pages " + Reference(kPageTree) + " /Lang (en-US) /MarkInfo << /Marked true >> /StructTreeRoot " +
       Reference(kStructTreeRoot) + " /Metadata " + Reference(kMetadata) +
       " /ViewerPreferences << /DisplayDocTitle true >> >>\nendobj\n");

  for (PackedRange& range : document_->open_ranges) WriteObjectStream(std::move(range));
  document_->open_ranges.clear();
  EmitCrossReferenceStream();
  Flush();
  ThrowIfFailed();
}

// Every object's entry, as rows of a type, five bytes of offset or object stream, and two
// of generation or index, each row told as its difference from the one above (the PNG
// "Up" predictor), which leaves little but zeros to compress.
void PdfWriter::EmitCrossReferenceStream() {
  constexpr std::size_t kColumns = 8, kRowsAPart = 4096;
  Document& document = *document_;
  const int xref_object = NewObject();
  const std::uint64_t xref = Offset();
  document.placed.emplace_back(xref_object, xref);
  std::sort(document.placed.begin(), document.placed.end());
  std::sort(document.packed.begin(), document.packed.end(),
            [](const PackedStream& a, const PackedStream& b) { return a.first < b.first; });
  const int size = document.next_object;
  std::size_t placed = 0, packed = 0;
  int number = 0;
  std::array<unsigned char, kColumns> above{}, row{};
  const auto fill = [&row](unsigned type, std::uint64_t second, unsigned third) {
    row[0] = static_cast<unsigned char>(type);
    for (std::size_t byte = 0; byte < 5; ++byte) row[5 - byte] = static_cast<unsigned char>(second >> (8 * byte));
    row[6] = static_cast<unsigned char>(third >> 8);
    row[7] = static_cast<unsigned char>(third);
  };
  const std::string_view compressed = document.compressor.CompressParts([&](std::string& part) {
    part.resize(kRowsAPart * (1 + kColumns));
    char* out = part.data();
    for (std::size_t rows = 0; rows < kRowsAPart && number < size; ++rows, ++number) {
      while (packed < document.packed.size() && number >= document.packed[packed].first + kPackedRange) ++packed;
      if (placed < document.placed.size() && document.placed[placed].first == number) {
        fill(1, document.placed[placed++].second, 0);
      } else if (packed < document.packed.size() && number >= document.packed[packed].first &&
                 number < document.packed[packed].first + document.packed[packed].count) {
        const PackedStream& stream = document.packed[packed];
        fill(2, static_cast<std::uint64_t>(stream.stream), static_cast<unsigned>(number - stream.first));
      } else {
        fill(0, 0, number == 0 ? 65535 : 0);
      }
      *out++ = 2;
      for (std::size_t column = 0; column < kColumns; ++column) *out++ = static_cast<char>(row[column] - above[column]);
      above = row;
    }
    part.resize(static_cast<std::size_t>(out - part.data()));
    return number < size;
  });
  BeginObject(xref_object);
  document.placed.pop_back();
  Emit("<< /Type /XRef /Size " + std::to_string(size) + " /W [1 5 2] /Root " + Reference(kCatalog) + " /Info " +
       Reference(kInfo) + " /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 8 >> /Length " +
       std::to_string(compressed.size()) + " >>\nstream\n");
  Emit(compressed);
  Emit("\nendstream\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
}

void PdfWriter::ThrowIfFailed() {
  if (const int error = error_; error != 0) throw PrinterFailure(KindOfWriteError(error), Reason("writing " + where_, error));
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
