// The PDF writer's compressor in the browser (web/stream_compressor_fflate.cc): fflate's
// zlibSync, which the page and the class-set worker give their core as Module.zlibSync.
mergeInto(LibraryManager.library, {
  quorvane_deflate__deps: ['malloc'],
  quorvane_deflate: function (data, length, level, size) {
    var packed = Module.zlibSync(HEAPU8.subarray(data, data + length), { level: level });
    var at = _malloc(packed.length);
    if (at === 0) return 0;
    HEAPU8.set(packed, at);
    HEAP32[size >> 2] = packed.length;
    return at;
  },
});
