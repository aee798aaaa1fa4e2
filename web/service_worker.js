// Keeps every file of the folder for use without the network, in one cache per build,
// and answers from it first. A new build takes over at once and removes the caches of the
// builds before it. The build puts the list of the folder's files and their revisions in
// place of workbox's injection point below (scripts/write_service_worker.js).
'use strict';

const FILES = self.__WB_MANIFEST;
// The scope keeps apart copies of the app published at other paths of the same origin.
const CACHE_PREFIX = `quorvane ${self.registration.scope} `;

// Named after a hash of the files' revisions, so that any changed file makes a new cache.
async function nameOfCache() {
  const revisions = new TextEncoder().encode(JSON.stringify(FILES.map(({ url, revision }) => [url, revision])));
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', revisions));
  return CACHE_PREFIX + [...digest.slice(0, 8)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}
const cacheName = nameOfCache();

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil((async () => {
    const cache = await caches.open(await cacheName);
    // Past the HTTP cache: a stale copy there would be kept under the new build's name.
    await cache.addAll(FILES.map(({ url }) => new Request(url, { cache: 'reload' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const current = await cacheName;
    const earlier = (await caches.keys()).filter((name) => name.startsWith(CACHE_PREFIX) && name !== current);
    await Promise.all(earlier.map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// A page is cached as its file: the folder's address is its index.html, and a query
// (as a link from elsewhere may add) does not make it another page.
function keyOf(request) {
  const url = new URL(request.url);
  if (request.mode === 'navigate') {
    url.search = '';
    if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  }
  return url.href;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith((async () => {
    const cache = await caches.open(await cacheName);
    return (await cache.match(keyOf(event.request))) || fetch(event.request);
  })());
});
