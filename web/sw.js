// The game's service worker. It keeps every file of one build in a cache named after the
// build, so that after one visit the game starts without the network, and a new build
// waits until the page asks for it (the page does so at its next start, before the game
// loads). The build step (web/finish-site.mjs) writes the build and its files in.
const BUILD = '__BUILD__';
const FILES = ['__FILES__'];
const CACHE = `boilerworks-${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

// The first build takes over the page that installed it; a later one starts when the page
// sends 'take-update', or when the browser starts it as the last page of the old build goes.
// The caches of other builds are the page's to drop, once it runs on this build.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// 'take-update' from the page starts a waiting build; 'build?' asks which build this is, with
// a port for the answer.
self.addEventListener('message', (event) => {
  if (event.data === 'take-update') self.skipWaiting();
  if (event.data === 'build?' && event.ports[0]) event.ports[0].postMessage(BUILD);
});

// The site's own files come from the cache; anything else from the network. The page asks
// for its module's files with its build (?build=ID): they come from that build's cache while
// it is kept, so that a page never runs on the files of two builds.
async function cached(url) {
  const scope = self.registration.scope;
  const key = url.origin + url.pathname === scope ? new URL('index.html', scope).href : url.origin + url.pathname;
  const build = url.searchParams.get('build');
  if (build && build !== BUILD && await caches.has(`boilerworks-${build}`)) {
    const hit = await (await caches.open(`boilerworks-${build}`)).match(key);
    if (hit) return hit;
  }
  return (await caches.open(CACHE)).match(key);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(cached(url).then((hit) => hit || fetch(request)));
});
