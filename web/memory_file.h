#pragma once

#include <string>

namespace quorvane {

// The whole of a file in the browser's memory file system, which is then removed; throws
// std::runtime_error when it cannot be read.
std::string TakeMemoryFile(const std::string& path);

}  // namespace quorvane
