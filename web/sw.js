// The game's service worker. It keeps every file of one build in a cache named after the
// build, so that after one visit the game starts without the network. A new build takes
// over as soon as its files are kept, but a page that runs asks for its files with its own
// build and gets them from that build's cache: a page that plays goes on with the build it
// started with, and the next start is the new build's. The build step
// (web/finish-site.mjs) writes the build and its files in.
const BUILD = '__BUILD__';
const FILES = ['__FILES__'];
const CACHE = `boilerworks-${BUILD}`;

// A build never waits for the pages of the one before it to go: those keep their files (see
// cached() below), so taking over at once costs no play and leaves nothing to the browser's
// own moment of switching.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// The build takes over the pages open (the first one, the page that installed it). The caches
// of other builds are the pages' to drop, once one runs on this build.
self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// 'build?' asks which build this is, with a port for the answer.
self.addEventListener('message', (event) => {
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
