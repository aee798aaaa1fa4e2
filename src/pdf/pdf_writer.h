#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/large_print.h"
#include "pages/page_layout.h"
#include "pages/page_mark.h"
#include "pages/printed_pages.h"
#include "pages/sheet_reading.h"
#include "pdf/byte_sink.h"
#include "pdf/pdf_face.h"
#include "platform/background_work.h"

namespace quorvane {

// Sets a job's pages as a PDF as they come, one page at a time, into `sink`:
// each page placed by PageLayout, one string for each run of text, in the process's face
// (MonospaceFace) embedded with the glyphs used; pages that print nothing are left out.
// The PDF is tagged: every run is marked content of the structure element that SheetReader
// reads it as (titles, lines, a list of problems with their equations as Formulas said in
// words), or an artifact (rules, headings repeated on a part's later pages); the
// structure is in reading order. Whatever a page draws beyond the job's text belongs in
// an artifact ("/Artifact BMC" ... "EMC" in its content), or in a Figure with an /Alt.
// The PDF's title is the job's (JobTitle). `where` names the output in failures. Natively
// the pages are set, and the file compressed and written, on two threads of the writer's
// own while the caller goes on (BackgroundWork); the sink is written on one of them.
class PdfWriter {
 public:
  PdfWriter(ByteSink& sink, std::string where, PaperSize paper);
  // In `face` in place of the process's.
  PdfWriter(ByteSink& sink, std::string where, PaperSize paper, const PdfFace& face);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void AddPage(const PrintedPage& page);
  // Draws `mark` on the next page that prints something: its text in the pages' face and
  // its modules as filled squares, one path.
  void MarkNextPage(const PageMark& mark);
  // A page left blank on purpose, such as the back of a sheet printed on both sides.
  void AddBlankPage();
  // The PDF's title in place of the job's.
  void SetTitle(std::string title) { set_title_ = std::move(title); }
  // Sets the pages in large print (LargePrintLayout) from now on, in place of as printed.
  void SetLargePrint();
  // Leaves the creation date out, so that the same pages always give the same bytes.
  void LeaveOutDate() { dated_ = false; }
  // Pages set so far.
  int pages() const { return pages_; }
  // The job's title, from the pages set so far.
  std::string title() const { return title_.Text(); }
  // Writes the rest of the PDF. Every write is checked: throws PrinterFailure ("Out of
  // paper" when the disk is full, else "Device fault") with the system's reason, here or
  // from a later page than the one it failed on.
  void Finish();

 private:
  struct Document;
  static constexpr std::size_t kBufferSize = 64 * 1024;
  // Pages are read here, set on the thread of `setting_` (which alone touches Document
  // until Finish), and the file compressed and written on the thread of `writing_`
  // (which alone calls the functions that write, until Finish).
  struct PageToSet;
  // Sets `page` on the setting's thread.
  void SetLater(PageToSet page);
  // Runs `write`, which holds `bytes`, after the writes given before: on the writing's
  // thread until every page is set, then at once.
  void Write(std::function<void()> write, std::size_t bytes);
  void Emit(std::string_view bytes);
  void Flush();
  // Where the next byte goes in the PDF.
  std::uint64_t Offset() const { return flushed_ + buffer_.size(); }
  void BeginObject(int number);
  // A stream object of `data`, compressed, with `entries` added to its dictionary.
  void EmitStream(int number, std::string_view data, const std::string& entries);
  int NewObject();
  void EmitObject(int number, std::string_view body);
  // Objects of the structure packed into compressed object streams of this many.
  static constexpr int kPackedRange = 1024;
  int NewPackedObject();
  // Packs the object `number`, which NewPackedObject gave (or writes a document's own one).
  void EmitPacked(int number, std::string_view body);
  struct PackedRange;
  // Writes the range, once its objects are, as a new object stream.
  void WriteObjectStream(PackedRange range);
  void EmitObjectStream(const PackedRange& range, int stream);
  void EmitCrossReferenceStream();
  void EmitPage(int content_object, int page_object, std::string_view content);
  void EmitSetPage(const PageToSet& page);
  // The mark's modules as one filled path, or "" for none.
  std::string ModulesDrawing(const PageMark& mark) const;
  void AppendRaisedExponent(std::string& content, char32_t exponent, double size);
  void EmitFont();
  void EmitParentTree();
  void EmitMetadata(const std::string& title);
  void ThrowIfFailed();

  std::string where_;
  PageLayout layout_;
  JobTitle title_;
  SheetReader reader_;
  std::string set_title_;
  std::optional<PageMark> next_mark_;  // for the next page that prints something
  bool dated_ = true;
  int pages_ = 0;  // given to set
  ByteSink& sink_;
  std::string buffer_;  // what the sink has not been given yet
  std::uint64_t flushed_ = 0;
  std::atomic<int> error_ = 0;  // the sink's first
  bool all_set_ = false;  // and written: what is left is written at once
  std::unique_ptr<Document> document_;
  std::unique_ptr<LargePrintLayout> large_print_;
  // Last, so that they stop before what they work with is gone, the setting first as it
  // gives the writing its work.
  BackgroundWork writing_, setting_;
};

// The whole job `job_bytes` set as a PDF on `paper` into `sink`; `where` names it in
// failures, which throw PrinterFailure. Returns the number of pages set: 0 when the job
// prints nothing, and then the sink holds no whole PDF.
int WriteJobPdf(std::string_view job_bytes, PaperSize paper, ByteSink& sink, const std::string& where);

}  // namespace quorvane
