#include "class/class_files.h"

#include <gtest/gtest.h>

#include <set>

#include "job_files.h"

namespace quorvane {
namespace {

using testing_support::ReadFile;
using testing_support::TemporaryFolder;

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

SetFiles FilesNamed(const std::filesystem::path& folder) {
  return {folder / "p3.prn", folder / "p3-worksheets.pdf", folder / "p3-keys.pdf"};
}

std::vector<ClassVersion> TwoVersions() {
  std::vector<ClassVersion> versions;
  MakeClassSet({WorksheetName::kLinear, 1, 1, 0, 2, 2, {9, 0, 0, 0}},
               [&versions](const ClassVersion& version) { versions.push_back(version); });
  return versions;
}

TEST(ClassSetFiles, GivesTheFilesTheirNamesOnlyWhenTheWholeSetIsWritten) {
  TemporaryFolder folder;
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4);
    for (const ClassVersion& version : versions) files.Add(version);
    EXPECT_EQ(FilesIn(folder.path()).count("p3.prn"), 0u);
    files.Commit();
  }
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}));
  EXPECT_EQ(ReadFile(folder.path() / "p3.prn"), versions[0].job + versions[1].job);
  EXPECT_EQ(ReadFile(folder.path() / "p3-keys.pdf").rfind("%PDF-", 0), 0u);

  // Without PDFs: the raw jobs only.
  TemporaryFolder raw;
  {
    ClassSetFiles files({raw.path() / "p3.prn", {}, {}}, "LINEAR EQUATIONS", kA4);
    files.Add(versions[0]);
    files.Commit();
  }
  EXPECT_EQ(FilesIn(raw.path()), std::set<std::string>{"p3.prn"});
}

TEST(ClassSetFiles, LeavesNothingOfASetThatFailsOrIsDropped) {
  TemporaryFolder folder;
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4);
    files.Add(versions[0]);
    EXPECT_EQ(FilesIn(folder.path()).size(), 3u) << "the temporaries";
  }
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});

  // The keys' name is taken by a folder that cannot be replaced: the two files renamed
  // before it are removed again.
  std::filesystem::create_directories(folder.path() / "p3-keys.pdf" / "in the way");
  try {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4);
    for (const ClassVersion& version : versions) files.Add(version);
    files.Commit();
    ADD_FAILURE() << "a set committed over a folder";
  } catch (const SetFailure& failure) {
    EXPECT_EQ(std::string(failure.what()).rfind("writing " + (folder.path() / "p3-keys.pdf").string() + ": ", 0),
              0u)
        << failure.what();
  }
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{"p3-keys.pdf"});
}

}  // namespace
}  // namespace quorvane
