#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pdf/pdf_face.h"

namespace quorvane {

// The face of the first font file of `paths` that can be set in: a TrueType font whose
// characters are all one width. Each font refused is named on `refusals` in one line;
// a path with no file is passed over. Throws std::runtime_error when none can be used.
std::unique_ptr<const PdfFace> FirstMonospacedFace(const std::vector<std::string>& paths, std::FILE* refusals);

}  // namespace quorvane
