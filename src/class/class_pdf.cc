#include "class/class_pdf.h"

namespace quorvane {

SetPdf::SetPdf(std::filesystem::path path, std::string title, PaperSize paper)
    : path_(std::move(path)), title_(std::move(title)), paper_(paper) {}

void SetPdf::Add(PrintedPage page) { pages_.push_back(std::move(page)); }

std::optional<std::string> SetPdf::Finish() { return WritePdf(pages_, title_, paper_, path_); }

}  // namespace quorvane
