#pragma once

#include <string>

namespace quorvane {

// The whole of a file in the browser's memory file system, which is then removed; throws
// std::runtime_error when it cannot be read.
std::string TakeMemoryFile(const std::string& path);

// A block to hand to the page's script, which frees it: `bytes`, and their count in `*size`.
char* HandedOver(const std::string& bytes, int* size);

}  // namespace quorvane
