// The game's service worker. It keeps every file of one build in a cache named after the
// build, so that after one visit the game starts without the network, and it waits with a
// new build until the page asks for it (the page does so at its next start, before the
// game loads). The build step (web/finish-site.mjs) writes the build and its files in.
const BUILD = '__BUILD__';
const FILES = ['__FILES__'];
const CACHE = `boilerworks-${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

// The first build takes over the page that installed it; a later one starts only when the
// page sends 'take-update'. Either way the caches of other builds go.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((key) => key.startsWith('boilerworks-') && key !== CACHE)
      .map((key) => caches.delete(key))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-update') self.skipWaiting();
});

// The site's own files come from the cache; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = url.origin + url.pathname === self.registration.scope ? new URL('index.html', self.registration.scope).href
    : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
