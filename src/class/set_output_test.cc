#include "class/set_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "class/class_pdf.h"
#include "job_files.h"

namespace quorvane {
namespace {

using testing_support::TemporaryFolder;

TEST(CheckOutput, RefusesAMissingFolderAFolderAndAnyFileOfASetOfTheName) {
  TemporaryFolder folder;
  ClassOptions options;
  options.out = (folder.path() / "absent" / "p3").string();
  EXPECT_THROW(CheckOutput(options), UsageError);
  std::filesystem::create_directory(folder.path() / "sets");
  options.out = (folder.path() / "sets").string();
  EXPECT_THROW(CheckOutput(options), UsageError);
  options.out = (folder.path() / "p3").string();
  CheckOutput(options);
  for (bool pdf : {true, false}) {
    options.pdf = pdf;
    // Without PDFs too: an earlier set's PDFs beside the new raw jobs would not belong to them.
    for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf"}) {
      SCOPED_TRACE(name);
      std::ofstream(folder.path() / name) << "an earlier set";
      try {
        CheckOutput(options);
        ADD_FAILURE() << "overwrites " << name;
      } catch (const UsageError& error) {
        EXPECT_EQ(error.what(), "--out: " + (folder.path() / name).string() + " exists (--force overwrites it)");
      }
      options.force = true;
      CheckOutput(options);
      options.force = false;
      std::filesystem::remove(folder.path() / name);
    }
  }
}

TEST(CheckOutput, RefusesAFolderWhereAFileOfTheSetGoesEvenWithForce) {
  TemporaryFolder folder;
  ClassOptions options;
  options.out = (folder.path() / "p3").string();
  options.solutions = true;
  options.force = true;
  for (const char* name : {"p3.prn", "p3-worksheets.pdf", "p3-keys.pdf", "p3-solutions.pdf"}) {
    SCOPED_TRACE(name);
    std::filesystem::create_directory(folder.path() / name);
    try {
      CheckOutput(options);
      ADD_FAILURE() << "a folder in the way";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), "--out: " + (folder.path() / name).string() + " is a folder, which no file of the set "
                                                                            "replaces");
    }
    std::filesystem::remove(folder.path() / name);
  }
}

TEST(SetLock, HoldsTheNameAgainstAnotherRunWhichFailsOrWaits) {
  TemporaryFolder folder;
  const std::string out = (folder.path() / "p3").string();
  std::optional<SetLock> lock;
  lock.emplace(out, false);
  EXPECT_EQ(lock->path(), folder.path() / ".p3.lock");
  EXPECT_TRUE(std::filesystem::exists(lock->path()));
  try {
    const SetLock second(out, false);
    ADD_FAILURE() << "two runs hold one name";
  } catch (const SetFailure& failure) {
    EXPECT_EQ(failure.what(), out + ": another quorvane-class is making a set of this name now (--force waits "
                                    "for it, then replaces its set)");
  }
  {
    const SetLock other((folder.path() / "p4").string(), false);  // another name in the same folder is free
  }
  std::atomic<bool> taken{false};
  std::thread waiting([&] {
    const SetLock after(out, true);
    taken = true;
  });
  // Not a measure of anything: a lock that did not wait would be taken well within it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(taken) << "it did not wait";
  lock.reset();
  waiting.join();
  EXPECT_TRUE(taken);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "a lock file left";
}

}  // namespace
}  // namespace quorvane
