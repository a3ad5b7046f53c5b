// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the game: fetches words.lst from beside the page, once, puts it where the game reads its
// list (the module's own files, under the list's full address), and starts the module. A list of
// the player's own, picked or dropped, starts a new game with it; it is read here and goes nowhere.
// When the game ends, the page says so and offers a new one.
"use strict";

(() => {
    const moduleUrl = new URL("Lexivor.wasm", document.baseURI).href;
    const listUrl = new URL("words.lst", moduleUrl).href;
    const place = document.getElementById("lexivor");
    const ended = document.getElementById("ended");
    let game = null;

    // The module, the list and the window's face come at once; the module starts once all three are
    // there, since the window measures its texts in that face as it is made. The word's face may
    // come later: nothing is measured in it.
    function start(words) {
        if (game) {
            game.lexivor.stop();
            game = null;
        }
        place.replaceChildren();
        ended.hidden = true;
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

    async function fetchList() {
        try {
            const response = await fetch(listUrl, { cache: "no-cache" });
            return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
        } catch {
            return null;
        }
    }

    function startWith(file) {
        if (file) {
            start(file.arrayBuffer().then((buffer) => new Uint8Array(buffer)));
        }
    }

    document.addEventListener("lexivor-ended", () => {
        ended.hidden = false;
        document.getElementById("again").focus();
    });
    document.getElementById("again").addEventListener("click", () => location.reload());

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

    start(fetchList());
})();
