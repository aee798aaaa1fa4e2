#include "pdf/temporary_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace quorvane {
namespace {

// The temporaries a signal handler removes: a slot is read only while `in_use`, which is
// set once its path is whole.
struct UnfinishedSlot {
  std::atomic<bool> in_use{false};
  char path[PATH_MAX];
};
std::array<UnfinishedSlot, TemporaryFile::kMostAtOnce> unfinished;
static_assert(std::atomic<bool>::is_always_lock_free);

int Remember(const std::string& path) {
  for (std::size_t slot = 0; slot < unfinished.size(); ++slot) {
    if (unfinished[slot].in_use.load()) continue;
    std::memcpy(unfinished[slot].path, path.c_str(), path.size() + 1);
    unfinished[slot].in_use.store(true);
    return static_cast<int>(slot);
  }
  throw std::length_error("more temporary files at once than TemporaryFile keeps");
}

constexpr std::string_view kBefore = ".", kRandomPart = "XXXXXX", kAfter = ".quorvane-XXXXXX";
// What mkstemp puts in place of the X's.
constexpr std::string_view kRandomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool NamesFile(const std::string& path, int fd) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

[[noreturn]] void ThrowSystemError(int error) { throw std::system_error(error, std::generic_category()); }

// Async-signal-safe. The signal is blocked while its handler runs and its action is
// reset on entry, so the raised signal takes its default action once the handler returns.
void (*also_on_stop)() = nullptr;

extern "C" void RemoveUnfinishedFilesAndStop(int signal_number) {
  RemoveUnfinishedFiles();
  if (also_on_stop != nullptr) also_on_stop();
  raise(signal_number);
}

}  // namespace

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

std::string TemporaryPattern(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  std::size_t cut = NAME_MAX - kBefore.size() - kAfter.size();
  if (name.size() > cut) {
    // Not inside a character of UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  return (folder / (std::string(kBefore) + name + std::string(kAfter))).string();
}

TemporaryFile::TemporaryFile(const std::filesystem::path& file) : file_(file) {
  const std::string pattern = TemporaryPattern(file);
  if (pattern.size() >= PATH_MAX) ThrowSystemError(ENAMETOOLONG);
  // Held off while it is made and remembered, so none is left unknown.
  const SignalsHeld held;
  for (;;) {
    temporary_ = pattern;
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0) ThrowSystemError(errno);
    // Locked until it has its name or is removed, so that a run removing the leftovers of
    // stopped runs leaves it alone; one that took it first has removed it.
    flock(fd_, LOCK_EX);
    if (NamesFile(temporary_, fd_)) break;
    close(fd_);
  }
  held_ = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  try {
    if (held_ < 0) ThrowSystemError(errno);
    slot_ = Remember(temporary_);
  } catch (...) {
    unlink(temporary_.c_str());
    close(fd_);
    if (held_ >= 0) close(held_);
    throw;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) close(fd_);
  if (slot_ >= 0) unlink(temporary_.c_str());
  Forget();
  if (held_ >= 0) close(held_);
}

void TemporaryFile::Forget() {
  if (slot_ >= 0) unfinished[static_cast<std::size_t>(slot_)].in_use.store(false);
  slot_ = -1;
}

void TemporaryFile::Close(bool save) {
  const int saved = save ? fsync(fd_) : 0;
  const int save_error = errno;
  const int closed = close(fd_);
  fd_ = -1;
  if (saved != 0) ThrowSystemError(save_error);
  if (closed != 0) ThrowSystemError(errno);
}

void TemporaryFile::Rename() {
  if (rename(temporary_.c_str(), file_.c_str()) != 0) ThrowSystemError(errno);
  Forget();
  close(held_);
  held_ = -1;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& file) {
  const std::string pattern = std::filesystem::path(TemporaryPattern(file)).filename().string();
  const std::string_view start = std::string_view(pattern).substr(0, pattern.size() - kRandomPart.size());
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != pattern.size() || name.rfind(start, 0) != 0 ||
        !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                     [](char c) { return std::string_view(kRandomCharacters).find(c) != std::string_view::npos; })) {
      continue;
    }
    const std::string path = entry.path().string();
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // Whoever else takes its lock after this finds it gone.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        NamesFile(path, fd)) {
      unlink(path.c_str());
    }
    close(fd);
  }
}

void RemoveUnfinishedFiles() {
  for (UnfinishedSlot& slot : unfinished) {
    if (slot.in_use.load()) unlink(slot.path);
  }
}

void RemoveUnfinishedFilesOnSignals(std::initializer_list<int> signals, void (*also)()) {
  also_on_stop = also;
  struct sigaction action {};
  action.sa_handler = RemoveUnfinishedFilesAndStop;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : signals) {
    // One the process was started to ignore, as nohup does, stays ignored.
    struct sigaction previous {};
    if (sigaction(signal_number, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
      sigaction(signal_number, &action, nullptr);
    }
  }
}

}  // namespace quorvane
