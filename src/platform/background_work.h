#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace quorvane {

// Runs tasks one by one, in the order given, on a thread of its own while the caller goes
// on: a set's worked solutions beside the rest of it, a PDF's pages set and written beside
// the reading of its next ones. Tasks are handed to the thread a batch at a time, so that
// it is woken once for many small ones; what waits holds a bounded number of bytes, so
// memory stays small. The thread takes no signal: they stay with the caller's thread, as
// without it. In the browser, which gives the page no threads, each task runs as it is
// given (web/background_work_inline.cc). Give and Finish are called by one thread at a
// time.
class BackgroundWork {
 public:
  // Tasks are handed on once they hold this many bytes, or at Finish.
  static constexpr std::size_t kBatchBytes = 64 * 1024;
  // Give waits while the batches waiting would hold more bytes than this.
  static constexpr std::size_t kMostWaitingBytes = 256 * 1024;
  BackgroundWork();
  // Drops what waits, and waits for the task in hand.
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Runs `task`, which holds `bytes`, after those given before it. Rethrows the exception
  // a task threw, once; no task runs after it.
  void Give(std::function<void()> task, std::size_t bytes);
  // Waits until every task given has run; rethrows as Give does. What they did is then
  // seen by the caller.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quorvane
