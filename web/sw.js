// Offline play: the service worker keeps every file of this build (BUILD, written above this at build
// time) in a cache named after the build, answers from it first, and drops older builds' caches once
// a new one is in place.
'use strict';
const CACHE = 'orbit-hop-' + BUILD.version;
const FILES = Object.keys(BUILD.files);

self.addEventListener('install', (event) => {
  // Past the HTTP cache, which may still hold an older build's files.
  const fresh = FILES.map((name) => new Request(name, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('orbit-hop-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.slice(scope.pathname.length);
  if (name === '') name = 'index.html';
  // The page asks for the game's files with ?v=<build>; the cache holds each under its plain name.
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit || fetch(event.request)));
});
