/*
 * Runs tasks in batches on one worker thread. Give gathers tasks in a batch that the worker never
 * touches, HandOn packs them into one function and queues it under the mutex, and Run takes one
 * batch at a time and runs it with the mutex released. One condition variable serves both sides:
 * the giver waits on it for room or completion, the worker for work or closing. An exception is
 * stored by the worker and rethrown on the giver's side.
 */
#include "platform/background_work.h"

#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace quorvane {

// `batch` and `batch_bytes` are used without the lock; the queue, the flags and `failure` are
// shared with the worker and need it.
struct BackgroundWork::State {
  // The giver's, not yet handed on.
  std::vector<std::function<void()>> batch;
  std::size_t batch_bytes = 0;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::function<void()>, std::size_t>> waiting;
  std::size_t waiting_bytes = 0;
  bool working = false, closed = false;
  std::exception_ptr failure;
  std::thread thread;

  void HandOn();
  void Run();
  void RethrowFailure();
};

BackgroundWork::BackgroundWork() : state_(std::make_unique<State>()) {
  sigset_t every, before;
  sigfillset(&every);
  // A new thread inherits the signal mask of its creator, so every signal is blocked while it is
  // made and the caller's mask is put back afterwards.
  pthread_sigmask(SIG_SETMASK, &every, &before);
  state_->thread = std::thread([state = state_.get()] { state->Run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

BackgroundWork::~BackgroundWork() {
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    state_->closed = true;
    state_->waiting.clear();
  }
  state_->changed.notify_all();
  state_->thread.join();
}

void BackgroundWork::Give(std::function<void()> task, std::size_t bytes) {
  State& state = *state_;
  state.batch.push_back(std::move(task));
  state.batch_bytes += bytes;
  if (state.batch_bytes >= kBatchBytes) state.HandOn();
}

void BackgroundWork::State::HandOn() {
  if (batch.empty()) return;
  const std::size_t bytes = std::exchange(batch_bytes, 0);
  std::function<void()> batch_run = [tasks = std::move(batch)] {
    for (const std::function<void()>& task : tasks) task();
  };
  // A moved-from vector has no promised content, so it is emptied before its next use.
  batch.clear();
  std::unique_lock<std::mutex> lock(mutex);
  // A batch is taken when nothing waits, however large, so that none waits forever.
  changed.wait(lock, [&] { return waiting.empty() || waiting_bytes + bytes <= kMostWaitingBytes || closed; });
  // Looked at before `closed`, which a failure sets too; the other way round, the exception would
  // be lost.
  RethrowFailure();
  if (closed) return;
  waiting.emplace_back(std::move(batch_run), bytes);
  waiting_bytes += bytes;
  lock.unlock();
  changed.notify_all();
}

void BackgroundWork::Finish() {
  State& state = *state_;
  state.HandOn();
  std::unique_lock<std::mutex> lock(state.mutex);
  // An empty queue is not enough, since the last batch leaves it before it runs.
  state.changed.wait(lock, [&] { return (state.waiting.empty() && !state.working) || state.failure; });
  state.RethrowFailure();
}

void BackgroundWork::State::RethrowFailure() {
  if (!failure) return;
  std::exception_ptr said = failure;
  // Said once; the work stays stopped.
  failure = nullptr;
  closed = true;
  std::rethrow_exception(said);
}

void BackgroundWork::State::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    changed.wait(lock, [this] { return !waiting.empty() || closed; });
    if (closed) return;
    auto [task, bytes] = std::move(waiting.front());
    waiting.pop_front();
    waiting_bytes -= bytes;
    working = true;
    lock.unlock();
    std::exception_ptr failed;
    try {
      task();
    } catch (...) {
      failed = std::current_exception();
    }
    // Destroys what the tasks hold before the lock is retaken, and so before Finish can see the
    // work as done.
    task = nullptr;
    lock.lock();
    working = false;
    if (failed) {
      failure = failed;
      closed = true;
      waiting.clear();
    }
    changed.notify_all();
  }
}

}  // namespace quorvane
