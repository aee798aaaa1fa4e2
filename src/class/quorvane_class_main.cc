/*
 * Runs the quorvane-class command: it reads the options, answers help or version, and otherwise
 * makes one set of files while holding a lock on the set's name. What can be refused early is
 * checked before the lock; under it the output is checked again, leftovers are removed and MakeSet
 * passes the versions one by one to ClassSetFiles, commits them and prints the summary. A usage
 * error ends with status 2, another exception with 1.
 */
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "check/check_mark.h"
#include "check/check_sheet.h"
#include "class/class_files.h"
#include "class/class_options.h"
#include "class/class_progress.h"
#include "class/class_set.h"
#include "class/set_output.h"
#include "pdf/pdf_writer.h"
#include "pdf/qrencode_encoder.h"
#include "pdf/system_paper.h"
#include "pdf/temporary_file.h"
#include "platform/command_answer.h"
#include "platform/clock.h"

namespace {

using namespace quorvane;

// The lock this run made, for a stop by a signal to remove with its temporaries.
std::string lock_to_remove;

// Called on a stop by a signal, so it does no more than read the string and call unlink, which
// POSIX allows in a signal handler.
extern "C" void RemoveLock() {
  if (!lock_to_remove.empty()) unlink(lock_to_remove.c_str());
}

void RemoveOnStop(const SetLock& lock) {
  // Stored before the handlers go in, so that they find a complete path. A lock this run did not
  // make leaves the string empty and stays where it is.
  if (lock.made()) lock_to_remove = lock.path();
  RemoveUnfinishedFilesOnSignals({SIGINT, SIGTERM, SIGHUP}, RemoveLock);
}

void SayWaiting(const std::string& out, pid_t holder) {
  // A holder of 0 stands for an unknown pid, which the message leaves out.
  const std::string pid = holder != 0 ? " (pid " + std::to_string(holder) + ")" : "";
  std::fprintf(stderr, "waiting for another quorvane-class making %s%s\u2026\n", MessageWord(out).c_str(), pid.c_str());
}

// The system's paper only where the PDFs are made.
PaperSize PaperOf(const ClassOptions& options) {
  if (options.paper == PaperChoice::kA4 || !options.pdf) return kA4;
  if (options.paper == PaperChoice::kLetter) return kLetter;
  return SystemPaperSize();
}

std::string Summary(const SetFiles& files, TimeOfDay seed) {
  std::string line;
  for (const std::filesystem::path& file : files.all()) line += ShellWord(file.string()) + " ";
  return line + "seed " + TimeText(seed);
}

// Makes the set under `lock` and says which files it wrote.
void MakeSet(ClassOptions& options, const SetLock& lock) {
  // Read once and kept in the options, so the set and its summary line show the same seed.
  if (!options.seeded) options.set.seed = SystemClock().Now();
  const SetFiles set_files = FilesOf(options);
  ProgressBar progress(isatty(STDERR_FILENO) ? stderr : nullptr, options.set.versions, ProgressBar::Clock::now(),
                       [] { return TerminalColumns(STDERR_FILENO); });
  try {
    const std::string title = MakeWorksheetJob(options.set)->SheetTitle();
    // Comes before the files are opened, so a signal during the writing finds the handlers in
    // place.
    RemoveOnStop(lock);
    ClassSetFiles files(set_files, title, PaperOf(options), SolutionsOf(options));
    const QrencodeEncoder encoder;
    if (options.self_check) {
      // The callback keeps references to the options and the encoder, which is why the encoder is
      // declared outside this block: it must last as long as versions are added.
      files.MarkWorksheets([&options, &encoder](const ClassVersion& version) {
        return VersionCheckMark(options.set, version, *options.self_check, options.check_url, encoder);
      });
    }
    int made = 0;
    const auto add = [&](const ClassVersion& version) {
      files.Add(version);
      progress.Show(++made);
    };
    if (options.code) {
      add(RebuildVersion(*options.code));
    } else {
      MakeClassSet(options.set, add);
    }
    files.Commit(FilesNotWritten(options));
  } catch (...) {
    // Clears the bar before main prints the error, then rethrows the same exception, so main can
    // still tell a usage error by its type.
    progress.Wipe();
    throw;
  }
  progress.Wipe();
  std::printf("%s\n", Summary(set_files, options.set.seed).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  ClassCommand command;
  try {
    command = ParseClassCommand(std::vector<std::string>(argv + 1, argv + argc));
    if (command.request == ClassRequest::kHelp) {
      return WriteCommandAnswer("quorvane-class", kClassUsage, stdout, stderr);
    }
    if (command.request == ClassRequest::kVersion) {
      return WriteCommandAnswer("quorvane-class", "quorvane-class " QUORVANE_VERSION "\n", stdout, stderr);
    }
    CheckOutput(command.options);
    if (command.options.pdf && command.options.paper == PaperChoice::kSystem) {
      // Asked before the lock, so an unusable system paper is a usage error and no file has been
      // touched.
      if (const std::optional<std::string> refusal = SystemPaperRefusal()) throw UsageError(*refusal);
    }
  } catch (const UsageError& error) {
    std::fprintf(stderr, "quorvane-class: %s\n", error.what());
    return 2;
  }
  try {
    const ClassOptions& options = command.options;
    const SetLock lock(options.out, options.force, std::chrono::seconds(options.wait_seconds),
                       [&options](pid_t holder) { SayWaiting(options.out, holder); });
    // Again under the lock: another run may have made a set of the name meanwhile.
    CheckOutput(command.options);
    // Needs the lock: without it, the temporaries found could belong to a run still writing them.
    RemoveLeftovers(command.options);
    MakeSet(command.options, lock);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "quorvane-class: %s\n", error.what());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane-class: %s\n", error.what());
    return 1;
  }
  return 0;
}
