// The offline copy: every file of this build is fetched into a cache named after the build
// when the worker installs (revalidated against the copies the page itself just fetched, so
// nothing downloads twice); pages are then served from it, network or not. A new build comes
// with a new worker (its version differs), which fills its own cache and drops the old ones.
"use strict";

const VERSION = "/*LANTERNFALL_VERSION*/dev";
const FILES = /*LANTERNFALL_PRECACHE*/ ["./"];
const CACHE = `lanternfall-${VERSION}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("lanternfall-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      // The page's address carries options (?level=...): the cached page serves them all.
      cache.match(request, { ignoreSearch: request.mode === "navigate" }).then((hit) => hit || fetch(request)),
    ),
  );
});
