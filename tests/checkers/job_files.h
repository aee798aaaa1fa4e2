#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quorvane::testing_support {

// A folder of a test's own, removed with it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = testing::TempDir() + "quorvane-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + testing::TempDir());
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

#ifdef QUORVANE_GOLDEN_DIR
inline std::string GoldenJob(const std::string& name) { return ReadFile(std::string(QUORVANE_GOLDEN_DIR) + "/" + name); }

// Holds `made` to the reviewed golden file `name`. QUORVANE_UPDATE_GOLDEN=1 writes the
// file anew first, to be reviewed before it is committed.
inline void ExpectSameAsGolden(const std::string& made, const std::string& name) {
  const std::string path = std::string(QUORVANE_GOLDEN_DIR) + "/" + name;
  if (std::getenv("QUORVANE_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << made;
  EXPECT_EQ(made, ReadFile(path)) << "compare with " << path;
}
#endif

// `text` with its first `from` replaced; the test fails when there is none.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace quorvane::testing_support
