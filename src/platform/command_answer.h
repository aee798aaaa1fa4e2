#pragma once

#include <cstdio>
#include <string_view>

namespace quorvane {

// Writes a command's answer (its help or version) to `out`. Returns 0, or 1 with the
// reason on `err` when the text cannot be written (a full disk, a closed stream), so
// that such a failure never passes for success.
int WriteCommandAnswer(std::string_view program, std::string_view text, std::FILE* out, std::FILE* err);

}  // namespace quorvane
