#pragma once

// What the page's worker's script gives its core (web/worker_library.js).
extern "C" {

// The set is under way from the seed "09:15:00.00"; `command_line` makes it again.
void quorvane_class_started(const char* seed, const char* command_line);
// One more version, its raw job.
void quorvane_class_version(const char* job, int length);
// One of the set's PDFs is made: `kind` is its bit of the files asked for.
void quorvane_class_file_made(int kind, const char* pdf, int length);
// A printed job's PDF is made.
void quorvane_sheet_made(const char* pdf, int length);
// The QR code of `text` (byte mode, level L): its modules a side, each module's byte in
// `modules` 1 where it is dark, row by row; 0 where it has no room.
int quorvane_qr_code(const char* text, unsigned char* modules, int capacity);
// The set or the PDF could not be made.
void quorvane_request_failed(const char* reason);

}
