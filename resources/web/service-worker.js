// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the game for offline play. The build writes in the release and every file a game needs,
// each with the SHA-256 of its bytes (cmake/web/make-worker.py); a new release is a new worker,
// whose files go into a cache of their own, named by the release. It takes them only when every
// one is that release's own, and takes over from the last release only when no page of it is
// open (or one asks it to, starting a new game): a page never gets two releases' files.
// The word list is not the release's: the page fetches it afresh at each start, past this worker,
// and keeps its own copy for offline play (page.js).
"use strict";

const RELEASE = "@RELEASE@";
const FILES = { /* the files, filled in by the build */ };
const CACHE = `lexivor-${RELEASE}`;

// The page is kept under the address a player opens, the folder's own.
const here = (name) => new URL(name === "index.html" ? "./" : name, self.registration.scope).href;

async function checked(name, digest) {
    const response = await fetch(new Request(here(name), { cache: "no-cache" }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const bytes = await response.clone().arrayBuffer();
    const sum = btoa(String.fromCharCode(...new Uint8Array(await crypto.subtle.digest("SHA-256", bytes))));
    if (sum !== digest) throw new Error(`${name} is not this release's`);
    return response;
}

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const responses = await Promise.all(Object.entries(FILES).map(([name, digest]) => checked(name, digest)));
        const cache = await caches.open(CACHE);
        await Promise.all(Object.keys(FILES).map((name, i) => cache.put(here(name), responses[i])));
    })());
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith("lexivor-") && name !== CACHE && name !== "lexivor-list") await caches.delete(name);
    })());
});

self.addEventListener("message", (event) => {
    if (event.data === "take-over") self.skipWaiting();
});

// Opened once for every request this worker answers, each opening being a round trip of its own;
// an opening that failed is tried again by the next request.
let opened = null;
const releaseCache = () => opened || (opened = caches.open(CACHE).catch((reason) => {
    opened = null;
    throw reason;
}));

async function kept(request) {
    const cache = await releaseCache();
    const url = new URL(request.url);
    url.search = url.hash = "";
    const name = url.href === new URL("index.html", self.registration.scope).href ? here("index.html") : url.href;
    return (await cache.match(name)) || fetch(request);
}

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method !== "GET" || !url.href.startsWith(self.registration.scope)) return;
    if (url.pathname.endsWith("/words.lst")) return;
    event.respondWith(kept(event.request));
});
