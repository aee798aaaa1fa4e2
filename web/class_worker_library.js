// The worker's side of web/class_worker_imports.h: every call goes to Module.classSet
// (web/page/class_worker.js).
mergeInto(LibraryManager.library, {
  quorvane_class_started: function (seed, worksheetsTitle, keysTitle, width, height, fontSize) {
    Module.classSet.started(UTF8ToString(seed), UTF8ToString(worksheetsTitle), UTF8ToString(keysTitle), width, height,
                            fontSize);
  },
  quorvane_class_version: function (job, length, pages) {
    Module.classSet.version(HEAPU8.slice(job, job + length), JSON.parse(UTF8ToString(pages)));
  },
  quorvane_class_failed: function (reason) {
    Module.classSet.failed(UTF8ToString(reason));
  },
});
