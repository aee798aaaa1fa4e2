#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace quorvane {

// Works strings one by one, in the order given, on a thread of its own while the caller
// goes on; a set's worked solutions take four times as long as the rest of it, so they
// are set beside it, not after it. A few strings wait at most, so memory stays small. The
// thread takes no signal: they stay with the caller's thread, as without it.
class BackgroundWork {
 public:
  explicit BackgroundWork(std::function<void(std::string_view)> work);
  // Drops what waits, and waits for the string in hand.
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Waits while the queue is full. Rethrows the exception a string's work threw, once;
  // no string is worked after it.
  void Give(std::string text);
  // Waits until every string given is worked; rethrows as Give does.
  void Finish();

 private:
  void Run();
  void RethrowFailure();

  std::function<void(std::string_view)> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  bool working_ = false, closed_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace quorvane
