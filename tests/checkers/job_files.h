#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorvane::testing_support {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

#ifdef QUORVANE_GOLDEN_DIR
inline std::string GoldenJob(const std::string& name) { return ReadFile(std::string(QUORVANE_GOLDEN_DIR) + "/" + name); }
#endif

// `text` with its first `from` replaced; the test fails when there is none.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace quorvane::testing_support
