#pragma once

// What the class-set worker's script gives its core (web/class_worker_library.js).
extern "C" {

// The set is under way from the seed "09:15:00.00".
void quorvane_class_started(const char* seed);
// One more version, its raw job.
void quorvane_class_version(const char* job, int length);
// The set is made: the worksheets' and the keys' PDFs.
void quorvane_class_made(const char* worksheets, int worksheets_length, const char* keys, int keys_length);
void quorvane_class_failed(const char* reason);

}
