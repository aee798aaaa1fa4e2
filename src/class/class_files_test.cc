/*
 * Runs whole class sets through ClassSetFiles in a temporary folder and compares the folder's
 * names and bytes before Commit, after it, and after a set that fails or is dropped. A failure
 * inside Commit is forced by putting a folder where one of the files should get its name. Earlier
 * sets are files of plain text, so their bytes show whether they came back.
 */
#include "class/class_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "job_files.h"

namespace quorvane {
namespace {

using testing_support::ReadFile;
using testing_support::TemporaryFolder;

// Hidden names are listed too, since directory_iterator leaves out only the dot and dot-dot
// entries. A temporary, or an earlier file still moved aside, therefore shows up as an extra name
// in the comparisons.
std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Members not named here stay empty paths, which all() skips, so this set has three files: raw
// jobs, worksheets and keys.
SetFiles FilesNamed(const std::filesystem::path& folder) {
  return {folder / "p3.prn", folder / "p3-worksheets.pdf", folder / "p3-keys.pdf", {}};
}

SetFiles FilesWithSolutions(const std::filesystem::path& folder) {
  SetFiles files = FilesNamed(folder);
  files.solutions = folder / "p3-solutions.pdf";
  return files;
}

std::vector<ClassVersion> TwoVersions() {
  std::vector<ClassVersion> versions;
  // The versions are copied out of the callback so that a test can add the same ones to several
  // sets and compare the raw jobs with their job bytes.
  MakeClassSet({WorksheetName::kLinear, 1, 1, 0, 2, 2, {9, 0, 0, 0}},
               [&versions](const ClassVersion& version) { versions.push_back(version); });
  return versions;
}

TEST(ClassSetFiles, GivesTheFilesTheirNamesOnlyWhenTheWholeSetIsWritten) {
  TemporaryFolder folder;
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4, std::nullopt);
    for (const ClassVersion& version : versions) files.Add(version);
    // Until Commit the data is only in the temporaries, so the final name must still be missing
    // after every version was added.
    EXPECT_EQ(FilesIn(folder.path()).count("p3.prn"), 0u);
    files.Commit();
  }
  // Comparing the whole folder also shows that no temporary is left beside the named files.
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}));
  EXPECT_EQ(ReadFile(folder.path() / "p3.prn"), versions[0].job + versions[1].job);
  // With position 0, rfind looks only at the start of the file, where a PDF has its signature; 0
  // means found.
  EXPECT_EQ(ReadFile(folder.path() / "p3-keys.pdf").rfind("%PDF-", 0), 0u);

  // Without PDFs: the raw jobs only.
  TemporaryFolder raw;
  {
    // With an empty worksheets path the constructor stops after the one temporary, and Add returns
    // once the job is written.
    ClassSetFiles files({raw.path() / "p3.prn", {}, {}, {}}, "LINEAR EQUATIONS", kA4, std::nullopt);
    files.Add(versions[0]);
    files.Commit();
  }
  EXPECT_EQ(FilesIn(raw.path()), std::set<std::string>{"p3.prn"});

  // With solutions: a fourth file.
  TemporaryFolder solved;
  {
    ClassSetFiles files(FilesWithSolutions(solved.path()), "LINEAR EQUATIONS", kA4, SolutionMethod::kDefault);
    for (const ClassVersion& version : versions) files.Add(version);
    EXPECT_EQ(FilesIn(solved.path()).size(), 4u) << "the temporaries";
    files.Commit();
  }
  EXPECT_EQ(FilesIn(solved.path()),
            (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf", "p3-solutions.pdf"}));
  EXPECT_EQ(ReadFile(solved.path() / "p3-solutions.pdf").rfind("%PDF-", 0), 0u);
}

TEST(ClassSetFiles, LeavesNothingOfASetThatFailsOrIsDropped) {
  TemporaryFolder folder;
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4, std::nullopt);
    files.Add(versions[0]);
    EXPECT_EQ(FilesIn(folder.path()).size(), 3u) << "the temporaries";
  }
  // Commit never ran, so the end of the object alone has to clear the folder.
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});
  // Dropped while its solutions are still being set.
  {
    ClassSetFiles files(FilesWithSolutions(folder.path()), "LINEAR EQUATIONS", kA4, SolutionMethod::kDefault);
    // The two versions take turns, ten times each, to give both background threads work that may
    // still be waiting when the object goes.
    for (int i = 0; i < 20; ++i) files.Add(versions[i % 2]);
  }
  EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{});

  // The keys' name is taken by a folder that cannot be replaced: the two files renamed
  // before it are removed again; so are the three before the solutions' name.
  struct Case {
    const char* taken;
    SetFiles files;
    std::optional<SolutionMethod> solutions;
  };
  const Case cases[] = {
      {"p3-keys.pdf", FilesNamed(folder.path()), std::nullopt},
      {"p3-solutions.pdf", FilesWithSolutions(folder.path()), SolutionMethod::kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    // Put refuses a folder of the name with EISDIR, which Commit turns into SetFailure. The folder
    // inside it keeps it from being empty, so it could not be removed like an empty one either.
    std::filesystem::create_directories(folder.path() / c.taken / "in the way");
    try {
      ClassSetFiles files(c.files, "LINEAR EQUATIONS", kA4, c.solutions);
      for (const ClassVersion& version : versions) files.Add(version);
      files.Commit();
      ADD_FAILURE() << "a set committed over a folder";
    } catch (const SetFailure& failure) {
      // A path without control characters goes into the message unchanged, so it can be matched up
      // to the colon. The reason after it is the system's wording and is not compared.
      EXPECT_EQ(std::string(failure.what()).rfind("writing " + (folder.path() / c.taken).string() + ": ", 0), 0u)
          << failure.what();
    }
    EXPECT_EQ(FilesIn(folder.path()), std::set<std::string>{c.taken});
    // The next case needs this name for an ordinary file, so the folder must go first.
    std::filesystem::remove_all(folder.path() / c.taken);
  }
}

TEST(ClassSetFiles, ACommitThatFailsHalfWayGivesEveryEarlierFileItsNameBack) {
  // The keys' name is taken by a folder after the run began: the raw jobs and the
  // worksheets already stand in place of the earlier ones when the keys fail.
  TemporaryFolder folder;
  const std::map<std::string, std::string> earlier = {{"p3.prn", "the earlier jobs, edited by hand"},
                                                      {"p3-worksheets.pdf", "the earlier worksheets"},
                                                      {"p3-solutions.pdf", "the earlier solutions"}};
  // Each stream is a temporary object that ends with the statement, so the bytes are on file
  // before the set is made.
  for (const auto& [name, bytes] : earlier) std::ofstream(folder.path() / name) << bytes;
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(FilesNamed(folder.path()), "LINEAR EQUATIONS", kA4, std::nullopt);
    for (const ClassVersion& version : versions) files.Add(version);
    // Adding versions does not look at the final names; only Commit does, so the folder is first
    // met there.
    std::filesystem::create_directory(folder.path() / "p3-keys.pdf");
    // The earlier solutions are named for removal, but removals come after all the new names, so
    // the failure at the keys leaves them unmoved.
    EXPECT_THROW(files.Commit({folder.path() / "p3-solutions.pdf"}), SetFailure);
  }
  std::set<std::string> names = {"p3-keys.pdf"};
  for (const auto& [name, bytes] : earlier) {
    names.insert(name);
    EXPECT_EQ(ReadFile(folder.path() / name), bytes) << name;
  }
  EXPECT_EQ(FilesIn(folder.path()), names);
}

TEST(ClassSetFiles, LargePrintJoinsTheSetsCommitAllOrNothing) {
  // The solutions' large print, the last of the set's files, meets a folder: every earlier
  // file, the large print's among them, gets its name back.
  TemporaryFolder folder;
  const std::map<std::string, std::string> earlier = {{"p3.prn", "the earlier jobs"},
                                                      {"p3-solutions.pdf", "the earlier solutions"},
                                                      {"p3-large-print.pdf", "the earlier large print"}};
  for (const auto& [name, bytes] : earlier) std::ofstream(folder.path() / name) << bytes;
  SetFiles named = FilesWithSolutions(folder.path());
  named.large_print = folder.path() / "p3-large-print.pdf";
  named.solutions_large_print = folder.path() / "p3-solutions-large-print.pdf";
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files(named, "LINEAR EQUATIONS", kA4, SolutionMethod::kDefault);
    for (const ClassVersion& version : versions) files.Add(version);
    // Five files already have their names when Commit reaches this folder. Three replaced an
    // earlier file, which must come back; the worksheets and keys replaced none and must simply
    // disappear.
    std::filesystem::create_directory(named.solutions_large_print);
    EXPECT_THROW(files.Commit(), SetFailure);
  }
  std::set<std::string> names = {"p3-solutions-large-print.pdf"};
  for (const auto& [name, bytes] : earlier) {
    names.insert(name);
    EXPECT_EQ(ReadFile(folder.path() / name), bytes) << name;
  }
  EXPECT_EQ(FilesIn(folder.path()), names);
  // An empty folder can be removed like a file, and the same set can then be committed over the
  // earlier files.
  std::filesystem::remove(named.solutions_large_print);

  {
    ClassSetFiles files(named, "LINEAR EQUATIONS", kA4, SolutionMethod::kDefault);
    for (const ClassVersion& version : versions) files.Add(version);
    files.Commit();
  }
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf",
                                                           "p3-solutions.pdf", "p3-large-print.pdf",
                                                           "p3-solutions-large-print.pdf"}));
  EXPECT_EQ(ReadFile(folder.path() / "p3-solutions-large-print.pdf").rfind("%PDF-", 0), 0u);
}

TEST(ClassSetFiles, ACommitRemovesTheEarlierFilesThisSetDoesNotWriteAndNoFolder) {
  TemporaryFolder folder;
  std::ofstream(folder.path() / "p3.prn") << "an earlier set";
  std::ofstream(folder.path() / "p3-worksheets.pdf") << "an earlier set";
  std::filesystem::create_directory(folder.path() / "p3-keys.pdf");
  const std::vector<ClassVersion> versions = TwoVersions();
  {
    ClassSetFiles files({folder.path() / "p3.prn", {}, {}, {}}, "LINEAR EQUATIONS", kA4, std::nullopt);
    files.Add(versions[0]);
    // Both names are passed as earlier files. The worksheets are moved aside and then removed; the
    // keys are a folder, which Remove passes over without failing.
    files.Commit({folder.path() / "p3-worksheets.pdf", folder.path() / "p3-keys.pdf"});
  }
  EXPECT_EQ(FilesIn(folder.path()), (std::set<std::string>{"p3.prn", "p3-keys.pdf"}));
  EXPECT_EQ(ReadFile(folder.path() / "p3.prn"), versions[0].job) << "the set's own file is the new one";
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "p3-keys.pdf"));
}

}  // namespace
}  // namespace quorvane
