// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's offline copy. The site is kept in a cache named after its version; a new
// version is fetched beside the old one and waits until the player taps "update" (the page asks it to
// take over), so a game is never swapped for another in the middle of a session. scripts/web-app fills
// in the version and the site's files.
'use strict';

const VERSION = '__VERSION__';
const CACHE = 'attention-span-' + VERSION;
const FILES = __FILES__;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('attention-span-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'update') self.skipWaiting();
  if (event.data && event.data.type === 'version' && event.ports[0]) event.ports[0].postMessage(VERSION);
});

// The site's own files come from the cache (the page's address may carry a query: a scripted run);
// anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then((hit) => hit || fetch(request))));
});
