/*
 * Runs CheckOutput and SetLock against real files in temporary folders, comparing exact error
 * messages and what is left on disk. Rival runs are played inside one process: flock belongs to an
 * open file, and each SetLock opens the lock file itself, so two of them conflict as two processes
 * would. The tests of refusals put one obstacle in place at a time, and the lock tests end by
 * checking which files remain and what they hold.
 */
#include "class/set_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "class/class_pdf.h"
#include "job_files.h"

namespace quorvane {
namespace {

using testing_support::ReadFile;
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
      // With force the same file must pass without a throw. Force is then reset and the file
      // removed, so that the next name is the only one that can be reported.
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
  // The folder check looks only at the files this set writes, so solutions are turned on to make
  // the fourth name one of them.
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
  // Optional, so that the lock can be released midway, while the other thread is still waiting for
  // it.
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
  // EXPECT and not ASSERT: returning here would destroy a thread not yet joined, which ends the
  // program.
  EXPECT_FALSE(taken) << "it did not wait";
  // Releasing unlinks the file before closing it. If the waiter had the old file open, its flock
  // now succeeds, but the path no longer names that file, so it goes round again and makes its
  // own.
  lock.reset();
  waiting.join();
  EXPECT_TRUE(taken);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "a lock file left";
}

TEST(SetLock, LocksAFileOfTheNameThatIsNotALockAndKeepsItAsItIs) {
  TemporaryFolder folder;
  const std::string out = (folder.path() / "p3").string();
  // Each must read as holding no mark. The last one parses as pid 12, yet the whole text differs
  // from the mark for 12, so it is not taken for a leftover.
  for (const std::string bytes : {"my own notes\n", "", "quorvane-class pid 12 and more\n"}) {
    SCOPED_TRACE(bytes);
    std::ofstream(folder.path() / ".p3.lock") << bytes;
    {
      const SetLock lock(out, false);
      EXPECT_FALSE(lock.made());
      EXPECT_THROW(SetLock(out, false), SetFailure) << "it locks nothing";
    }
    EXPECT_EQ(ReadFile(folder.path() / ".p3.lock"), bytes);
  }
}

TEST(SetLock, RemovesALockThatARunStoppedBySigkillLeft) {
  TemporaryFolder folder;
  const std::string out = (folder.path() / "p3").string();
  // The text must equal a mark to the last newline, or the file would be kept. The pid itself is
  // not probed: that the flock is free shows the run is gone.
  std::ofstream(folder.path() / ".p3.lock") << "quorvane-class pid 4194303\n";
  {
    const SetLock lock(out, false);
    EXPECT_TRUE(lock.made());
    EXPECT_EQ(ReadFile(lock.path()), "quorvane-class pid " + std::to_string(getpid()) + "\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(SetLock, AWaitingRunIsToldWhoHoldsTheNameAndGivesUpAfterItsTime) {
  TemporaryFolder folder;
  const std::string out = (folder.path() / "p3").string();
  const SetLock held(out, false);
  std::vector<pid_t> told;
  try {
    // The callback runs on this thread, inside the constructor, so the vector needs no guard. The
    // wait retries every 20 ms but tells only once.
    const SetLock waiting(out, true, std::chrono::seconds(1), [&told](pid_t holder) { told.push_back(holder); });
    ADD_FAILURE() << "two runs hold one name";
  } catch (const SetFailure& failure) {
    EXPECT_EQ(failure.what(), out + ": another quorvane-class (pid " + std::to_string(getpid()) +
                                  ") is still making a set of this name after 1 s (--wait SECONDS waits longer)");
  }
  EXPECT_EQ(told, std::vector<pid_t>{getpid()}) << "told once, with the pid";
  // A constructor that throws runs no destructor, so the run that gave up must leave the holder's
  // file and its mark untouched.
  EXPECT_EQ(ReadFile(held.path()), "quorvane-class pid " + std::to_string(getpid()) + "\n");
}

}  // namespace
}  // namespace quorvane
