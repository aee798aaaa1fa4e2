/*
 * Runs a queue of strings through one function on a second thread. Give adds at the back, Run
 * takes from the front, and one mutex guards the queue and its flags, with one condition variable
 * announcing every change. An exception in the work closes the queue and is handed to the caller's
 * next Give or Finish.
 */
#include "class/background_work.h"

#include <pthread.h>
#include <signal.h>

namespace quorvane {
namespace {

constexpr std::size_t kMostWaiting = 8;

}  // namespace

BackgroundWork::BackgroundWork(std::function<void(std::string_view)> work) : work_(std::move(work)) {
  // A new thread inherits its creator's signal mask, so all signals are blocked just while it
  // starts, then the caller's mask is restored.
  sigset_t every, before;
  sigfillset(&every);
  pthread_sigmask(SIG_SETMASK, &every, &before);
  thread_ = std::thread([this] { Run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

BackgroundWork::~BackgroundWork() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    waiting_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWork::Give(std::string text) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.size() < kMostWaiting || closed_; });
  // Comes before the test of closed_, because a failure closes the queue too and would otherwise
  // be dropped silently.
  RethrowFailure();
  if (closed_) return;
  waiting_.push_back(std::move(text));
  lock.unlock();
  changed_.notify_all();
}

void BackgroundWork::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: the last string leaves it before it is worked, so working_ must
  // be false as well.
  changed_.wait(lock, [this] { return (waiting_.empty() && !working_) || failure_; });
  RethrowFailure();
}

void BackgroundWork::RethrowFailure() {
  if (!failure_) return;
  std::exception_ptr failure = failure_;
  // Said once; the work stays stopped.
  failure_ = nullptr;
  closed_ = true;
  std::rethrow_exception(failure);
}

void BackgroundWork::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
    if (closed_) return;
    const std::string text = std::move(waiting_.front());
    waiting_.pop_front();
    working_ = true;
    // The work runs unlocked, so the caller can go on giving strings meanwhile.
    lock.unlock();
    std::exception_ptr failure;
    try {
      work_(text);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    working_ = false;
    if (failure) {
      failure_ = failure;
      closed_ = true;
      waiting_.clear();
    }
    changed_.notify_all();
  }
}

}  // namespace quorvane
