#pragma once

#include <sys/types.h>

#include <string_view>

namespace quorvane {

// What the handler of an ending signal does besides giving the terminal back: the
// printer's part, set as it goes. Every Run... call is async-signal-safe.

// The process group of the program now running for the printer, ended on a stop before
// the terminal is given back, so that it never takes a half job for a whole one;
// `ended_descriptor` turns readable once its leader has ended.
void EndOnStop(pid_t group, int ended_descriptor);
// No longer ended on a stop: it has ended, or is left to end by itself.
void ForgetOnStop(pid_t group);
// What is written below the terminal once it is given back.
void WriteOnStop(std::string_view text);

void RunStopActionsBeforeRestoring();
void RunStopActionsAfterRestoring();

}  // namespace quorvane
