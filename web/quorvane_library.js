// The page's side of web/web_imports.h: every call goes to the page's own object,
// Module.quorvanePage (web/page/main.js).
mergeInto(LibraryManager.library, {
  quorvane_wait_for_key__deps: ['$Asyncify'],
  quorvane_wait_for_key: function (timeout_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.quorvanePage.waitForKey(timeout_ms, function () { wakeUp(); });
    });
  },
  quorvane_peek_key: function () {
    return Module.quorvanePage.peekKey();
  },
  quorvane_drop_key: function () {
    Module.quorvanePage.dropKey();
  },
  quorvane_write: function (bytes, length) {
    Module.quorvanePage.write(new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + length)));
  },
  quorvane_show_border: function (color) {
    Module.quorvanePage.showBorder(color);
  },
  quorvane_screen_spoken: function (said, screen) {
    var lines = function (text) { return text === '' ? [] : text.split('\n'); };
    Module.quorvanePage.screenSpoken(lines(UTF8ToString(said)), lines(UTF8ToString(screen)));
  },
  quorvane_bell: function () {
    Module.quorvanePage.bell();
  },
  quorvane_pause_started: function (seconds) {
    Module.quorvanePage.pauseStarted(seconds);
  },
  quorvane_pause_ended: function () {
    Module.quorvanePage.pauseEnded();
  },
  quorvane_run_ended: function (failure) {
    Module.quorvanePage.runEnded(UTF8ToString(failure));
  },
  quorvane_run_started: function () {
    Module.quorvanePage.runStarted();
  },
  quorvane_time_of_day: function (parts) {
    var now = new Date();
    HEAP32[parts >> 2] = now.getHours();
    HEAP32[(parts >> 2) + 1] = now.getMinutes();
    HEAP32[(parts >> 2) + 2] = now.getSeconds();
    HEAP32[(parts >> 2) + 3] = Math.floor(now.getMilliseconds() / 10);
  },
  quorvane_job_printed: function (name, bytes, length) {
    Module.quorvanePage.jobPrinted(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
  },
});
