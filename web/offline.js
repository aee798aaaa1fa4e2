// The app: its manifest, and a service worker that keeps the folder's files once the page
// has been opened. Browsers allow a service worker only on https and on localhost, and
// from file:// chromium cannot read the manifest (an error in the console), so there the
// page runs as it is.
'use strict';

if ('serviceWorker' in navigator && window.isSecureContext && /^https?:$/.test(location.protocol)) {
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  // A file the service worker could neither find kept nor fetch.
  navigator.serviceWorker.onmessage = ({ data }) => {
    if (data?.type !== 'incomplete' || document.getElementById('incomplete')) return;
    const notice = document.createElement('p');
    notice.id = 'incomplete';
    notice.setAttribute('role', 'alert');
    notice.textContent = data.message;
    document.body.prepend(notice);
  };
  navigator.serviceWorker.controller?.postMessage('whole?');
  // After the load, so that keeping the files does not slow the first start.
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn(`quorvane: the page will not work offline: ${error.message}`);
    });
  });
}
