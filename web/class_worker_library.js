// The worker's side of web/class_worker_imports.h: every call goes to Module.classSet
// (web/page/class_worker.js).
mergeInto(LibraryManager.library, {
  quorvane_class_started: function (seed) {
    Module.classSet.started(UTF8ToString(seed));
  },
  quorvane_class_version: function (job, length) {
    Module.classSet.version(HEAPU8.slice(job, job + length));
  },
  quorvane_class_made: function (worksheets, worksheetsLength, keys, keysLength) {
    Module.classSet.made(HEAPU8.slice(worksheets, worksheets + worksheetsLength), HEAPU8.slice(keys, keys + keysLength));
  },
  quorvane_class_failed: function (reason) {
    Module.classSet.failed(UTF8ToString(reason));
  },
});
