/*
 * Runs TemporaryFile against real folders and judges it by the names left in them. The tests cover
 * a file dropped or renamed, a child process stopped by a signal, leftovers of an earlier run,
 * names near the length limit and a signal that was ignored from the start. Signal handling is
 * tried in a forked child, because the handler ends its process.
 */
#include "pdf/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "job_files.h"

namespace quorvane {
namespace {

using testing_support::ReadFile;
using testing_support::TemporaryFolder;

// The order is the file system's own, so a test that expects several names sorts them first.
std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(TemporaryFile, HasItsNameOnlyOnceRenamedAndLeavesNothingWhenDropped) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "out.pdf";
  {
    TemporaryFile dropped(file);
    ASSERT_EQ(write(dropped.fd(), "half", 4), 4);
    EXPECT_EQ(std::filesystem::path(dropped.temporary()).filename().string().rfind(".out.pdf.", 0), 0u);
    // Closed but not renamed, so the destructor still unlinks the temporary.
    dropped.Close(false);
  }
  EXPECT_TRUE(NamesIn(folder.path()).empty());

  {
    TemporaryFile whole(file);
    ASSERT_EQ(write(whole.fd(), "whole", 5), 5);
    EXPECT_FALSE(std::filesystem::exists(file));
    whole.Close(true);
    whole.Rename();
  }
  EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"out.pdf"});
  EXPECT_EQ(ReadFile(file), "whole");
  struct stat made {};
  ASSERT_EQ(stat(file.c_str(), &made), 0);
  // umask can only be read by setting it, so it is put straight back. With a mask of 022 the mode
  // expected is 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask) << "as readable as any new file";

  EXPECT_THROW(TemporaryFile(folder.path() / "missing" / "out.pdf"), std::system_error);
}

// A child with two unfinished files, stopped by `signal_number`; what it leaves behind.
std::vector<std::string> LeftAfter(int signal_number, const std::filesystem::path& folder) {
  // The child writes a byte here once its files are made, so the signal is not sent too early.
  int ready[2];
  if (pipe(ready) != 0) return {"no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    // A signal inherited as ignored would be left so by the next call, and the child would then
    // wait in pause for good.
    std::signal(signal_number, SIG_DFL);  // where the tests run in the background
    RemoveUnfinishedFilesOnSignals({SIGINT, SIGTERM, SIGHUP, SIGPIPE});
    TemporaryFile first(folder / "a.pdf"), second(folder / "b.prn");
    TemporaryFile renamed(folder / "c.pdf");
    renamed.Close(false);
    // Rename gives up the file's slot, so the handler has nothing to remove for it.
    renamed.Rename();
    if (write(ready[1], "r", 1) != 1) _exit(3);
    for (;;) pause();
  }
  // With the parent's write end closed, read returns 0 if the child dies before it writes, instead
  // of blocking.
  close(ready[1]);
  char byte = 0;
  const bool started = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  kill(child, signal_number);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(started);
  // The handler raises the signal again with its default action restored, so the parent sees a
  // death by signal, not an exit code.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "stopped as the signal stops it";
  return NamesIn(folder);
}

TEST(TemporaryFile, ASignalThatStopsTheProcessRemovesWhatIsUnfinishedAndKeepsWhatIsRenamed) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(signal_number);
    TemporaryFolder folder;
    EXPECT_EQ(LeftAfter(signal_number, folder.path()), std::vector<std::string>{"c.pdf"});
  }
}

TEST(TemporaryFile, LeftoversOfAStoppedProcessAreRemovedAndNothingElse) {
  TemporaryFolder folder;
  const std::filesystem::path file = folder.path() / "p3.prn";
  // Both hold a flock. RemoveLeftoverTemporaries opens each file anew, and flock sets separate
  // opens against each other even within one process, so these two are left alone.
  TemporaryFile live(file), closed(file);
  // Close gives up `fd_`, but its duplicate `held_` shares the same open file and keeps the lock.
  closed.Close(false);  // not yet renamed: still held
  // A user's own hidden files beside the set, however like a temporary's name they look.
  const std::vector<std::string> kept = {".p3.prn.lock",          ".p3.prn.backup",           ".p3.prn.Ab3dE9",
                                         ".p3.prn.quorvane-Ab3dE", ".p3.prn.quorvane-Ab3dE9x", "p3.prn.quorvane-Ab3dE9",
                                         ".p3.prn.quorvane-Ab-dE9", ".p3.pdf.quorvane-Ab3dE9", "p3.prn"};
  for (const std::string& name : kept) std::ofstream(folder.path() / name) << "not a leftover";
  // The name fits the pattern in full; it stays because it is not a regular file.
  std::filesystem::create_directory(folder.path() / ".p3.prn.quorvane-F0lder");
  std::ofstream(folder.path() / ".p3.prn.quorvane-Ab3dE9") << "left by a run stopped by SIGKILL";
  // An empty leftover goes as well: only name, file type and lock decide.
  std::ofstream(folder.path() / ".p3.prn.quorvane-zzzzzz");
  RemoveLeftoverTemporaries(file);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {".p3.prn.quorvane-F0lder", std::filesystem::path(live.temporary()).filename(),
                                   std::filesystem::path(closed.temporary()).filename()});
  std::vector<std::string> names = NamesIn(folder.path());
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // The cleanup left the closed temporary in place, so it can still be given its name.
  closed.Rename();
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Names of 248 to 255 bytes are legal; the temporary is cut short, not the name.
TEST(TemporaryFile, TheLongestNamesGetATemporaryThatFitsAFileName) {
  TemporaryFolder folder;
  for (const std::size_t length : {247u, 248u, 254u, 255u}) {
    SCOPED_TRACE(length);
    // Both names have `length` bytes, the second ending in a character of two bytes.
    for (const std::string& name : {std::string(length, 'n'), std::string(length - 2, 'n') + "\xc3\xa9"}) {
      const std::filesystem::path file = folder.path() / name;
      {
        TemporaryFile whole(file);
        const std::string temporary = std::filesystem::path(whole.temporary()).filename();
        // The name is cut to 255 - 1 - 16 = 238 bytes, for the dot before it and the 16 bytes
        // after it. Each name here is longer, so the temporary comes to 1 + 238 + 16 = 255.
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(temporary.front(), '.');
        whole.Close(false);
        whole.Rename();
      }
      EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{file.filename()});
      std::filesystem::remove(file);
    }
  }
  // A character of UTF-8 where it is cut is left out whole.
  const std::string accented = std::string(237, 'n') + "\xc3\xa9" + std::string(16, 'n');
  // The cut at 238 would fall on the second byte of the accented character, so it moves back to
  // 237 and leaves only the n's.
  EXPECT_EQ(std::filesystem::path(TemporaryPattern(folder.path() / accented)).filename().string(),
            "." + std::string(237, 'n') + ".quorvane-XXXXXX");
}

TEST(TemporaryFile, ASignalTheProcessWasStartedToIgnoreStaysIgnored) {
  const auto before = std::signal(SIGHUP, SIG_IGN);
  RemoveUnfinishedFilesOnSignals({SIGHUP});
  // std::signal returns the action it replaces, so this call both reads what is set now and
  // restores what was there before the test.
  const auto after = std::signal(SIGHUP, before);
  EXPECT_EQ(after, SIG_IGN) << "as under nohup";
}

}  // namespace
}  // namespace quorvane
