// Keeps every file of the folder for use without the network, in one cache per build,
// and answers from it first, each file only as the build made it. A new build takes over at once and removes the caches of the
// builds before it. At each start of the page every kept file is checked, and one that is
// missing or not what the build made is fetched and kept again; where the network cannot
// give it, the page is told. The build puts the list of the folder's files, their revisions and
// integrities in place of workbox's injection point below (scripts/write_service_worker.js).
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
// The files by their cached address.
const FILE_AT = new Map(FILES.map((file) => [new URL(file.url, self.location).href, file]));
const INCOMPLETE = 'This copy is incomplete; open it once with the network to repair it';

async function integrityOf(response) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  return `sha256-${btoa(String.fromCharCode(...digest))}`;
}

async function intact(response, file) {
  return response !== undefined && response.ok && await integrityOf(response) === file.integrity;
}

// Past the HTTP cache: a stale copy there would be kept under the build's name.
const requestOf = (url, file) => new Request(url, { cache: 'reload', integrity: file.integrity });

// The file from the network, kept again; rejects where the network cannot give it.
async function fetchAndKeep(cache, url, file) {
  const response = await fetch(requestOf(url, file));
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  await cache.put(url, response.clone());
  return response;
}

// Every file checked, and what is missing or damaged kept again where the network allows;
// resolves with whether the copy is whole.
async function mend() {
  const cache = await caches.open(await cacheName);
  const mended = await Promise.all([...FILE_AT].map(async ([url, file]) => {
    if (await intact(await cache.match(url), file)) return true;
    return fetchAndKeep(cache, url, file).then(() => true, () => false);
  }));
  return mended.every(Boolean);
}
// The check made at the page's last start.
let mending = null;

const tellIncomplete = (client) => client?.postMessage({ type: 'incomplete', message: INCOMPLETE });

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil((async () => {
    const cache = await caches.open(await cacheName);
    await cache.addAll(FILES.map((file) => requestOf(file.url, file)));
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

// Where a file cannot be had, a page says so: the page itself, or a page told by message.
async function incomplete(event) {
  if (event.request.mode === 'navigate') {
    return new Response(`<!DOCTYPE html><html lang="en"><meta charset="utf-8"><title>Quorvane</title><p>${INCOMPLETE}</p>`,
      { status: 503, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
  }
  tellIncomplete(await self.clients.get(event.clientId));
  return Response.error();
}

// A kept file is answered once its hash is the build's: one damaged in place (the same
// length and headers) is fetched again, never answered, for the browser would keep it in
// its memory cache for later loads. Each start of the page has the whole copy checked
// after the page is answered, and a page that asks is told whether it was whole.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = keyOf(event.request);
  const file = FILE_AT.get(url);
  if (event.request.mode === 'navigate') {
    mending = mend();
    event.waitUntil(mending);
  }
  event.respondWith((async () => {
    const cache = await caches.open(await cacheName);
    const cached = await cache.match(url);
    if (!file) return cached || fetch(event.request);
    if (await intact(cached, file)) return cached;
    try {
      return await fetchAndKeep(cache, url, file);
    } catch (error) {
      return incomplete(event);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'whole?') return;
  event.waitUntil((async () => {
    if (!await (mending || mend())) tellIncomplete(event.source);
  })());
});
