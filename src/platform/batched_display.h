#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace quorvane {

// Gathers the console's changes and shows them in one update: when the program next
// waits for a key or pauses (`ShownBeforeKeys`), before it hands bytes to the printer
// (`ShownBeforePrinting`), and once a frame while it computes without waiting.
class BatchedDisplay final : public Display {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::milliseconds kFrame{40};

  explicit BatchedDisplay(Display& display, Now now = std::chrono::steady_clock::now)
      : display_(display), now_(std::move(now)), frame_start_(now_()) {}

  void Show(const Console& console) override;
  void Bell() override;

  // Shows what changed, if anything did.
  void Flush();
  // The program has waited: the computing that follows starts a new frame.
  void StartFrame() { frame_start_ = now_(); }

 private:
  Display& display_;
  Now now_;
  const Console* pending_ = nullptr;
  std::chrono::steady_clock::time_point frame_start_;
};

class ShownBeforeKeys final : public Keyboard {
 public:
  ShownBeforeKeys(Keyboard& keyboard, BatchedDisplay& display) : keyboard_(keyboard), display_(display) {}

  int ReadKey() override;
  bool KeyWaiting() override { return keyboard_.KeyWaiting(); }
  void WaitForKey() override;
  void Pause(int seconds) override;

 private:
  Keyboard& keyboard_;
  BatchedDisplay& display_;
};

class ShownBeforePrinting final : public Printer {
 public:
  ShownBeforePrinting(Printer& printer, BatchedDisplay& display) : printer_(printer), display_(display) {}

  void NameCheckCode(std::string_view code) override { printer_.NameCheckCode(code); }
  void BeginJob(std::string_view sheet_number) override;
  void Send(std::string_view bytes) override;
  void EndJob() override;

 private:
  Printer& printer_;
  BatchedDisplay& display_;
};

}  // namespace quorvane
