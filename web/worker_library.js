// The worker's side of web/worker_imports.h: every call goes to Module.request,
// the handlers of the request being made (web/page/worker.js).
mergeInto(LibraryManager.library, {
  quorvane_class_started: function (seed, commandLine) {
    Module.request.started(UTF8ToString(seed), UTF8ToString(commandLine));
  },
  quorvane_class_version: function (job, length) {
    Module.request.version(HEAPU8.slice(job, job + length));
  },
  quorvane_class_file_made: function (kind, pdf, length) {
    Module.request.fileMade(kind, HEAPU8.slice(pdf, pdf + length));
  },
  quorvane_sheet_made: function (pdf, length) {
    Module.request.sheetMade(HEAPU8.slice(pdf, pdf + length));
  },
  quorvane_qr_code: function (text, modules, capacity) {
    return Module.qrModules(UTF8ToString(text), HEAPU8.subarray(modules, modules + capacity));
  },
  quorvane_request_failed: function (reason) {
    Module.request.failed(UTF8ToString(reason));
  },
});
