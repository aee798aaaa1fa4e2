#pragma once

// What the class-set worker's script gives its core (web/class_worker_library.js).
extern "C" {

// The set is under way: the seed it starts from, "09:15:00.00", the titles of its
// worksheets' and keys' PDFs, and the paper and the face's size, in points.
void quorvane_class_started(const char* seed, const char* worksheets_title, const char* keys_title, double width,
                            double height, double font_size);
// One more version: its raw job, and where its pages go, as JSON:
// {"worksheets": [PAGE, ...], "keys": [PAGE, ...]}, each PAGE as web/job_layout_json.h
// gives one, a blank back page as [].
void quorvane_class_version(const char* job, int length, const char* pages_json);
void quorvane_class_failed(const char* reason);

}
