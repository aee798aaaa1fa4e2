// The app's manifest, where the browser can read it: from file:// chromium cannot (an
// error in the console), so there the page runs as it is.
'use strict';

if (/^https?:$/.test(location.protocol)) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
}
