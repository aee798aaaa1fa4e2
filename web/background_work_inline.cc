// The browser gives the page and its worker no threads: each task runs as it is given, and
// what it throws goes to the giver at once.
#include "platform/background_work.h"

namespace quorvane {

struct BackgroundWork::State {};

BackgroundWork::BackgroundWork() = default;
BackgroundWork::~BackgroundWork() = default;

void BackgroundWork::Give(std::function<void()> task, std::size_t) { task(); }

void BackgroundWork::Finish() {}

}  // namespace quorvane
