#pragma once

// What the page gives the program (web/quorvane_library.js). Keys are queued by the page
// as it decodes them: a code point, or one of the values below.
namespace quorvane {

inline constexpr int kQueueEmpty = -2;
inline constexpr int kInterruptKey = -1;    // Ctrl-C
inline constexpr int kStartAgainKey = -3;   // the page's "Start again" button

}  // namespace quorvane

extern "C" {

// The one wait: resolves once a key is queued, or after `timeout_ms` (never when negative).
void quorvane_wait_for_key(int timeout_ms);
int quorvane_peek_key();
void quorvane_drop_key();

void quorvane_write(const char* bytes, int length);
void quorvane_show_border(int color);
void quorvane_bell();
// The screen the program waits on, for screen readers: what to say of it (the whole
// screen, or a changed field's text now) and all its runs of text, one a line.
void quorvane_screen_spoken(const char* said, const char* screen);
// A pause of `seconds` (0: until a key) has begun; it has ended.
void quorvane_pause_started(int seconds);
void quorvane_pause_ended();
void quorvane_run_ended(const char* failure);
void quorvane_run_started();

// The local time of day from the page's Date: hours, minutes, seconds, hundredths.
void quorvane_time_of_day(int* parts);

// A finished job: its file name without extension, new on the page, and the raw bytes.
void quorvane_job_printed(const char* name, const char* bytes, int length);

}
