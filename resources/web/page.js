// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the game: fetches words.lst from beside the page, once, puts it where the game reads its
// list (the module's own files, under the list's full address), and starts the module. A list of
// the player's own, picked or dropped, starts a new game with it; it is read here and goes nowhere.
// When the game ends, the page says so and offers a new one. What this page and the toolkit's
// web back end agree on is written in docs/web-page.md.
"use strict";

// The game's text is Windows-1252, which phones and Chromebooks do not write: a list of the
// player's own that is UTF-8 (its byte-order mark dropped) becomes Windows-1252 first, and one
// with a character that code page lacks is refused, naming its line. Any other list is taken as
// Windows-1252 already. words.lst beside the page is read as the desktop editions read theirs.
// The characters of the bytes 0x80..0x9F come from the toolkit's table as the site is made
// (cmake/web/Site.cmake).
const HIGH_CONTROLS = "@LEXIVOR_HIGH_CONTROLS@";

function windows1252(bytes) {
    let text;
    try {
        text = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
    } catch {
        return { bytes };
    }
    if (text.startsWith("\ufeff")) text = text.slice(1);
    else if (bytes.every((b) => b < 0x80)) return { bytes };
    const out = new Uint8Array(bytes.length);
    let length = 0, line = 1, previous = "";
    for (const c of text) {
        const code = c.codePointAt(0);
        const high = HIGH_CONTROLS.indexOf(c);
        if (code < 0x80 || (code >= 0xa0 && code <= 0xff)) out[length++] = code;
        else if (high >= 0) out[length++] = 0x80 + high;
        else return { line, character: c };
        if (c === "\r" || (c === "\n" && previous !== "\r")) ++line;
        previous = c;
    }
    return { bytes: out.slice(0, length) };
}

(() => {
    const moduleUrl = new URL("@LEXIVOR_MODULE@", document.baseURI).href;
    const listUrl = new URL("words.lst", moduleUrl).href;
    const place = document.getElementById("@LEXIVOR_ROOM@");
    const ended = document.getElementById("ended");
    const ownList = document.getElementById("own-list");
    const loading = document.getElementById("loading");
    let game = null;

    // Nothing of the page below the window shows before the window does, and the window's place
    // keeps its height while a new game replaces it: nothing on the page moves as a game starts.
    // Until the window is there, the page says that the game is loading, to the eye and to a
    // screen reader; and New game keeps the focus until the new window takes it, so that a screen
    // reader never finds the focus on the page itself and leaves its focus mode.
    const shown = () => place.querySelector(".lexivor-form:not(.lexivor-hidden)");
    new MutationObserver(() => {
        if (!shown()) return;
        loading.hidden = true;
        ended.hidden = true;
        ownList.hidden = false;
        place.style.minHeight = "";
    }).observe(place, { subtree: true, childList: true, attributes: true, attributeFilter: ["class"] });

    // The module, the list and the window's face come at once; the module starts once all three are
    // there, since the window measures its texts in that face as it is made. The word's face may
    // come later: nothing is measured in it.
    function start(words) {
        if (game) {
            game.lexivor.stop();
            game = null;
        }
        if (place.offsetHeight) place.style.minHeight = `${place.offsetHeight}px`;
        place.replaceChildren();
        const faces = document.fonts.load('13px "Comic Relief"');
        createLexivor({
            lexivorModuleUrl: moduleUrl,
            preRun: [(module) => {
                module.addRunDependency("words");
                Promise.all([words, faces]).then(([bytes]) => {
                    if (bytes) {
                        module.FS.mkdirTree(listUrl.slice(0, listUrl.lastIndexOf("/")));
                        module.FS.writeFile(listUrl, bytes);
                    }
                    module.removeRunDependency("words");
                });
            }],
        }).then((started) => { game = started; });
    }

    // The list is the host's, not the release's: it is fetched afresh at each start, past every
    // cache (a changed list may carry an older date than the last, as a copy that kept its own
    // does), and a copy of the last one fetched serves when the host does not answer (offline), or
    // has not answered within a second: its answer, when it comes, is kept for the next start. A
    // host that answers in time has the last word, even when it has no list. With no copy kept
    // yet, as on a first visit, the game waits for the host as long as a browser waits for a page.
    const whenIdle = self.requestIdleCallback || ((then) => setTimeout(then, 1000));
    const PROMPT = 1000, PATIENT = 30000;
    async function fetchList() {
        const kept = self.caches ? caches.open("lexivor-list").catch(() => null) : Promise.resolve(null);
        const copy = async () => {
            const found = await kept.then((cache) => cache && cache.match(listUrl)).catch(() => null);
            return found ? new Uint8Array(await found.arrayBuffer()) : null;
        };
        const answer = fetch(listUrl, { cache: "no-store", signal: AbortSignal.timeout(PATIENT) }).then(async (response) => {
            if (!response.ok) return { bytes: null };
            const bytes = new Uint8Array(await response.arrayBuffer());
            // Kept once the page is idle: storing it takes the page longer than the game's start.
            whenIdle(() => kept.then((cache) => cache && cache.put(listUrl, new Response(bytes))).catch(() => {}));
            return { bytes };
        }, () => null);
        const late = new Promise((then) => setTimeout(then, PROMPT, "late"));
        const first = await Promise.race([answer, late]);
        if (first && first !== "late") return first.bytes;
        if (first === null) return copy();
        return (await copy()) || ((await answer) || { bytes: null }).bytes;
    }

    const problem = document.getElementById("list-problem");

    async function startWith(file) {
        if (!file) return;
        const read = windows1252(new Uint8Array(await file.arrayBuffer()));
        if (read.bytes) {
            problem.textContent = "";
            start(Promise.resolve(read.bytes));
        } else {
            problem.textContent = `${file.name} was not opened: line ${read.line} holds "${read.character}", ` +
                "which a word of this game cannot hold (Windows-1252 has no such character).";
        }
    }

    document.addEventListener("lexivor-ended", () => {
        place.style.minHeight = "";
        ownList.hidden = false;
        ended.hidden = false;
        document.getElementById("again").focus();
    });
    // A new game starts in the page, which a screen reader goes on reading as it was (its focus
    // mode held); only a new release that waits for this page to close takes over now, the page
    // starting afresh with it.
    document.getElementById("again").addEventListener("click", async () => {
        const waiting = navigator.serviceWorker && (await navigator.serviceWorker.getRegistration())?.waiting;
        if (!waiting) {
            start(fetchList());
            return;
        }
        navigator.serviceWorker.addEventListener("controllerchange", () => location.reload());
        waiting.postMessage("take-over");
    });

    const picker = document.getElementById("list-file");
    document.getElementById("open-list").addEventListener("click", () => picker.click());
    picker.addEventListener("change", () => {
        startWith(picker.files[0]);
        picker.value = "";
    });
    document.addEventListener("dragover", (e) => {
        e.preventDefault();
        document.body.classList.add("dropping");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
    document.addEventListener("drop", (e) => {
        e.preventDefault();
        document.body.classList.remove("dropping");
        startWith(e.dataTransfer.files[0]);
    });

    // The list is asked for now; the module's script runs after this one.
    const list = fetchList();
    document.addEventListener("DOMContentLoaded", () => start(list));

    // Kept for offline play once the game has what it needs; a page opened as a file has no
    // worker.
    if (navigator.serviceWorker && location.protocol !== "file:") {
        window.addEventListener("load", () => navigator.serviceWorker.register("service-worker.js").catch(() => {}));
    }
})();
