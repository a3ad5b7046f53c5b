// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web back end, linked into the module's script with --js-library. Each
// element is a real one of HTML's: a <button> for a button, a <div> of text for a label, so that
// browsers and screen readers know them. Every text is set as text, never read as markup. Labels
// lie under bevels and bevels under buttons, as the toolkit's rule has it (a bevel's lines stay
// whole). Each operation of Web.h is a function of its own here, and each report a function of
// Dom.cpp's (LexivorWebClicked and the rest): no numbers stand for kinds, states or events. How the
// elements look is in Dom.css, which the page links. What the page and this side agree on (the
// elements, classes, events and options) is written in docs/web-page.md.
"use strict";

// addToLibrary is newer emscriptens' name for mergeInto.
(typeof addToLibrary === "function" ? addToLibrary : (entries) => mergeInto(LibraryManager.library, entries))({
    // A browser that remembers a zoom for the site opens the page at it, and tells the page only the
    // ratio of device pixels to CSS pixels, the screen's own times the zoom. Chromium gives the window's
    // outer width unzoomed and its inner width zoomed, so that their ratio is the zoom, which is taken
    // when it is one of Chromium's own levels and the window's height agrees (an emulated viewport, as
    // in developer tools, agrees with neither). Firefox zooms every measure alike: there the ratio the
    // page first met on a screen of that many device pixels stands for 100 %, kept for the next start.
    $lexivorUnzoomedRatio: function () {
        const chromiumZooms = [1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5];
        const ratio = window.devicePixelRatio || 1;
        const zoom = window.outerWidth / window.innerWidth;
        const level = chromiumZooms.find((z) => Math.abs(zoom - z) <= 0.02 * z);
        const toolbars = window.outerHeight - window.innerHeight * zoom;
        if (level && toolbars >= 0 && toolbars < 300) return ratio / level;
        const screen = Math.round(window.screen.width * ratio);
        try {
            const kept = JSON.parse(localStorage.getItem("lexivor-ratios") || "{}");
            if (!(screen in kept)) {
                kept[screen] = ratio;
                localStorage.setItem("lexivor-ratios", JSON.stringify(kept));
            }
            return kept[screen];
        } catch (unavailable) {
            return ratio;
        }
    },
    // The size the player set for text, which "medium" is.
    $lexivorDefaultFontSize: function () {
        const probe = document.createElement("div");
        probe.style.fontSize = "medium";
        document.body.appendChild(probe);
        const size = parseFloat(getComputedStyle(probe).fontSize) || 16;
        probe.remove();
        return size;
    },
    // Where the window goes, and the widths it is made for: the viewport's, and the one the page
    // gives it. Read at the start, before the window is made, and again at each resize: read as it
    // is being made, each reading would lay out the whole page again.
    $lexivorMeasure: function () {
        const L = Module.lexivor;
        L.viewport = document.documentElement.clientWidth;
        L.roomWidth = L.room.clientWidth;
    },
    $lexivorListen: function (target, type, listener, capture) {
        target.addEventListener(type, listener, capture);
        Module.lexivor.listeners.push([target, type, listener, capture]);
    },
    $lexivorForms: function () {
        const L = Module.lexivor;
        return Object.values(L.nodes).filter((node) => node.classList.contains("lexivor-form"));
    },
    $lexivorFormOf: function (node) {
        for (; node; node = node.parentElement)
            if (node.classList && node.classList.contains("lexivor-form")) return node;
        return null;
    },
    // Ends this module's part in the page, so that another game can start in it.
    $lexivorStop: function () {
        const L = Module.lexivor;
        lexivorSettle();
        L.roomWatch.disconnect();
        for (const entry of L.listeners) entry[0].removeEventListener(entry[1], entry[2], entry[3]);
        for (const id in L.nodes) L.nodes[id].remove();
        L.nodes = {};
        L.main = 0;
    },
    // Texts handed to the module for the length of a call, as UTF-8 in memory of its own.
    $lexivorWithTexts__deps: ["$lexivorTaken"],
    $lexivorWithTexts: function (texts, call) {
        const copies = texts.map(lexivorTaken);
        try {
            return call(...copies);
        } finally {
            copies.forEach((copy) => _free(copy));
        }
    },
    // A text of the page's for the module, which frees it.
    $lexivorTaken: function (text) {
        const size = lengthBytesUTF8(text) + 1;
        const copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    },
    // In the middle of the width the page gives it, on a whole device pixel: every edge inside
    // then lies on the device pixel it rounds to, and lines a pixel wide stay whole at any ratio.
    $lexivorCentre: function (node) {
        const free = Module.lexivor.roomWidth - node.lexivorSize[0];
        const ratio = window.devicePixelRatio || 1;
        let left = Math.max(0, Math.floor(free / 2));
        for (let nearer = left; nearer >= 0 && nearer > left - 8; --nearer) {
            if (Math.abs(nearer * ratio - Math.round(nearer * ratio)) < 1e-6) {
                left = nearer;
                break;
            }
        }
        node.style.marginLeft = left + "px";
    },
    // The bevels' lines, drawn on one canvas of the window's whose pixels are the screen's: each
    // logical edge on the device pixel it rounds to, counted from the window's corner (itself on a
    // whole device pixel), so that at 1.5 or 1.75 a line covers one or two device pixels, by
    // where it lies, and never a part of one. Over the labels, under the buttons. Drawn once
    // for each frame, before it is painted, however many lines and places change in it, from
    // the sizes and places the window gave: nothing is read back from the page's layout.
    $lexivorDrawLines: function (form) {
        const due = Module.lexivor.due;
        if (due.size === 0) {
            requestAnimationFrame(() => {
                for (const form of due) if (form.isConnected) lexivorDrawNow(form);
                due.clear();
            });
        }
        due.add(form);
    },
    $lexivorDrawNow: function (form) {
        const ratio = window.devicePixelRatio || 1;
        const canvas = form.querySelector("canvas.lexivor-lines");
        canvas.width = Math.floor(form.lexivorSize[0] * ratio);
        canvas.height = Math.floor(form.lexivorSize[1] * ratio);
        canvas.style.width = canvas.width / ratio + "px";
        canvas.style.height = canvas.height / ratio + "px";
        const context = canvas.getContext("2d");
        context.clearRect(0, 0, canvas.width, canvas.height);
        for (const bevel of form.querySelectorAll(".lexivor-bevel")) {
            if (!bevel.classList.contains("lexivor-hidden")) lexivorDrawBevel(context, bevel, ratio);
        }
    },
    $lexivorDrawBevel: function (context, bevel, ratio) {
        // The sheet's colours for the lines, which follow the colour scheme and the system's
        // contrast theme: a canvas's pixels are never the system's by themselves.
        const style = getComputedStyle(bevel);
        const colours = [style.borderTopColor, style.color];
        const x = parseFloat(bevel.style.left) || 0, y = parseFloat(bevel.style.top) || 0;
        for (const line of bevel.lexivorLines || []) {
            if (!line) continue;
            const left = Math.round((x + line[0]) * ratio), top = Math.round((y + line[1]) * ratio);
            context.fillStyle = colours[line[4] ? 1 : 0];
            context.fillRect(left, top, Math.round((x + line[2]) * ratio) - left,
                             Math.round((y + line[3]) * ratio) - top);
        }
    },
    // A key goes to the main window when the focus is in it or on the page itself, and no dialog
    // of the page's is open; the window says whether it took it, by the key's name, or by its
    // place where its character is no Latin letter.
    $lexivorKeyDown: function (e) {
        const L = Module.lexivor;
        if (document.querySelector("dialog[open]")) return;
        const main = L.nodes[L.main];
        if (!main || !main.isConnected || main.classList.contains("lexivor-hidden")) return;
        const inForm = lexivorFormOf(e.target);
        if (inForm !== main && e.target !== document.body && e.target !== document.documentElement) return;
        const taken = lexivorWithTexts([e.key, e.code], (key, code) =>
            Module._LexivorWebKey(L.main, key, code, e.shiftKey, e.ctrlKey || e.metaKey, e.altKey) !== 0);
        if (taken) {
            e.preventDefault();
            e.stopPropagation();
            lexivorHinted();
        }
    },
    // What the page says of the window's keys (the element the game names, if the page has it) is
    // read with whatever button gets the focus in the window, until a key first reaches a window of
    // the page's: a screen reader that keeps the keys for itself says then how to pass them on,
    // once, and not again in the page's next game. Each button carries it from the start: given
    // as the focus comes, it would be said again as a change.
    $lexivorHintTo: function (node) {
        const L = Module.lexivor;
        if (L.hint) node.setAttribute("aria-describedby", L.hint.id);
    },
    $lexivorHinted: function () {
        const L = Module.lexivor;
        if (!L.hint) return;
        for (const id in L.nodes) if (L.nodes[id].getAttribute("aria-describedby") === L.hint.id)
            L.nodes[id].removeAttribute("aria-describedby");
        L.hint.setAttribute("data-heard", "");
        L.hint = null;
    },
    // Whatever gives the focus before a pending activation does, wins.
    $lexivorSettle: function () {
        const L = Module.lexivor;
        clearTimeout(L.activating);
        L.activating = 0;
    },
    $lexivorResized: function () {
        const L = Module.lexivor;
        lexivorMeasure();
        if (L.main) Module._LexivorWebResized(L.main);
        for (const form of lexivorForms()) {
            lexivorCentre(form);
            lexivorDrawLines(form);
        }
    },
    $lexivorListenToPage: function () {
        const L = Module.lexivor;
        lexivorListen(document, "keydown", lexivorKeyDown, true);
        // The lines' colours change with the colour scheme and the contrast theme.
        for (const query of ["(prefers-color-scheme: dark)", "(forced-colors: active)"]) {
            lexivorListen(window.matchMedia(query), "change", () => lexivorForms().forEach(lexivorDrawLines));
        }
        lexivorListen(window, "focus", () => {
            lexivorSettle();
            if (L.main) Module._LexivorWebActivated(L.main);
        });
        let resizing = false;
        lexivorListen(window, "resize", () => {
            if (resizing) return;
            resizing = true;
            requestAnimationFrame(() => {
                resizing = false;
                lexivorResized();
            });
        });
        // The width the page gives the window changes without a resize too, as a scrollbar comes or
        // goes: the window is placed again then, before the frame is painted.
        L.roomWatch = new ResizeObserver(() => {
            if (L.room.clientWidth === L.roomWidth) return;
            L.roomWidth = L.room.clientWidth;
            lexivorForms().forEach(lexivorCentre);
        });
        L.roomWatch.observe(L.room);
    },
    // The ratio of device pixels to CSS pixels at 100 % zoom, and the browser's default font size
    // against the usual 16 pixels: the window takes its share of the viewport as it would be at
    // 100 %, as large again as the player's text, so that a page opened at a zoom shows it as
    // zooming to it after opening does. The page's elements are those the game names
    // (Module.lexivorPage); a page without them has the window in its body.
    LexivorWebStart__deps: ["$lexivorUnzoomedRatio", "$lexivorDefaultFontSize", "$lexivorMeasure", "$lexivorListen",
                            "$lexivorForms", "$lexivorFormOf", "$lexivorStop", "$lexivorWithTexts", "$lexivorTaken",
                            "$lexivorCentre", "$lexivorDrawLines", "$lexivorDrawNow", "$lexivorDrawBevel",
                            "$lexivorKeyDown", "$lexivorHintTo", "$lexivorHinted", "$lexivorSettle", "$lexivorResized",
                            "$lexivorListenToPage", "$lexivorKeep", "$lexivorActivate"],
    LexivorWebStart: function () {
        const page = Module.lexivorPage || {};
        const hint = page.keys ? document.getElementById(page.keys) : null;
        const L = Module.lexivor = { nodes: {}, next: 1, main: 0, listeners: [], due: new Set(), page,
                                     ratio: lexivorUnzoomedRatio(), text: lexivorDefaultFontSize() / 16,
                                     room: (page.room && document.getElementById(page.room)) || document.body,
                                     hint: hint && !hint.hasAttribute("data-heard") ? hint : null,
                                     stop: lexivorStop };
        lexivorMeasure();
        lexivorListenToPage();
    },
    // A new element, known by its number from now on, in the form's element (0: the page's place).
    $lexivorKeep: function (id, node, form) {
        const L = Module.lexivor;
        node.dataset.lexivor = id;
        node.id = "lexivor-" + id;
        (form ? L.nodes[form] : L.room).appendChild(node);
        L.nodes[id] = node;
        return id;
    },
    LexivorWebMakeForm: function () {
        const id = Module.lexivor.next++;
        const node = document.createElement("div");
        node.className = "lexivor-form lexivor-hidden";
        node.tabIndex = -1;
        // An application to screen readers: once in their focus mode, the player stays in it for the
        // whole game, and every key reaches the window.
        node.setAttribute("role", "application");
        for (let i = 0; i < 2; ++i) {
            const spoken = document.createElement("div");
            spoken.className = "lexivor-spoken";
            spoken.setAttribute("role", "status");
            spoken.setAttribute("aria-live", "polite");
            node.appendChild(spoken);
        }
        const lines = document.createElement("canvas");
        lines.className = "lexivor-lines";
        lines.setAttribute("aria-hidden", "true");
        node.appendChild(lines);
        node.addEventListener("focusin", (e) => {
            const target = e.target === node ? id : Number(e.target.dataset.lexivor || 0);
            if (target) Module._LexivorWebFocused(target);
        });
        node.lexivorSize = [0, 0];
        return lexivorKeep(id, node, 0);
    },
    LexivorWebMakeButton: function (form) {
        const id = Module.lexivor.next++;
        const node = document.createElement("button");
        node.type = "button";
        lexivorHintTo(node);
        node.addEventListener("mousedown", () => { if (!node.disabled) node.focus(); });
        node.addEventListener("click", () => Module._LexivorWebClicked(id));
        return lexivorKeep(id, node, form);
    },
    LexivorWebMakeLabel: function (form) {
        const node = document.createElement("div");
        node.className = "lexivor-label";
        node.appendChild(document.createElement("span"));
        return lexivorKeep(Module.lexivor.next++, node, form);
    },
    LexivorWebMakeBevel: function (form) {
        const node = document.createElement("div");
        node.className = "lexivor-bevel";
        node.setAttribute("aria-hidden", "true");
        return lexivorKeep(Module.lexivor.next++, node, form);
    },
    LexivorWebRemove: function (id) {
        const L = Module.lexivor;
        if (L.nodes[id]) L.nodes[id].remove();
        delete L.nodes[id];
        if (L.main === id) L.main = 0;
    },
    LexivorWebSetBounds: function (id, left, top, width, height) {
        const node = Module.lexivor.nodes[id];
        node.style.width = width + "px";
        node.style.height = height + "px";
        if (node.classList.contains("lexivor-form")) {
            node.lexivorSize = [width, height];
            lexivorCentre(node);
            lexivorDrawLines(node);
        } else {
            node.style.left = left + "px";
            node.style.top = top + "px";
        }
    },
    LexivorWebSetText: function (id, text, mnemonic) {
        const node = Module.lexivor.nodes[id];
        const shown = UTF8ToString(text);
        if (node.classList.contains("lexivor-form")) {
            node.setAttribute("aria-label", shown);
            document.title = shown;
            return;
        }
        const into = node.classList.contains("lexivor-label") ? node.firstChild : node;
        into.textContent = "";
        const letters = Array.from(shown);
        if (mnemonic >= 0 && mnemonic < letters.length) {
            into.append(letters.slice(0, mnemonic).join(""));
            const underlined = document.createElement("u");
            underlined.textContent = letters[mnemonic];
            into.append(underlined, letters.slice(mnemonic + 1).join(""));
        } else {
            into.textContent = shown;
        }
    },
    LexivorWebSetEnabled: function (id, on) {
        Module.lexivor.nodes[id].disabled = !on;
    },
    LexivorWebSetVisible: function (id, on) {
        const node = Module.lexivor.nodes[id];
        node.classList.toggle("lexivor-hidden", !on);
        if (node.classList.contains("lexivor-bevel")) lexivorDrawLines(node.parentElement);
    },
    LexivorWebSetCentred: function (id, on) {
        Module.lexivor.nodes[id].classList.toggle("centred", !!on);
    },
    LexivorWebSetTabStop: function (id, on) {
        Module.lexivor.nodes[id].tabIndex = on ? 0 : -1;
    },
    // A window that becomes the main one takes the focus itself first, and only a moment later
    // gives it to its button: a screen reader that sees an application focused switches to its
    // focus mode by itself, and stays in it for the buttons inside.
    $lexivorActivate: function (id, first) {
        const L = Module.lexivor;
        if (!first) {
            Module._LexivorWebActivated(id);
            return;
        }
        L.nodes[id].focus({ preventScroll: true });
        L.activating = setTimeout(() => {
            L.activating = 0;
            if (L.main === id) Module._LexivorWebActivated(id);
        }, 150);
    },
    LexivorWebSetMain: function (id) {
        const L = Module.lexivor;
        const first = L.main !== id;
        lexivorSettle();
        L.main = id;
        if (document.hasFocus()) lexivorActivate(id, first);
    },
    LexivorWebSetFont: function (id, families, height, bold) {
        const node = Module.lexivor.nodes[id];
        node.style.fontFamily = UTF8ToString(families);
        node.style.fontSize = height + "px";
        node.style.fontWeight = bold ? "bold" : "normal";
    },
    LexivorWebSetLine: function (id, index, left, top, right, bottom, shadow) {
        const node = Module.lexivor.nodes[id];
        (node.lexivorLines || (node.lexivorLines = []))[index] = [left, top, right, bottom, shadow];
        lexivorDrawLines(node.parentElement);
    },
    LexivorWebAnnounce: function (id, text) {
        // Two live regions in turn: a text said twice is said again.
        const regions = Module.lexivor.nodes[id].querySelectorAll(".lexivor-spoken");
        const next = regions[0].textContent ? 1 : 0;
        regions[1 - next].textContent = "";
        regions[next].textContent = UTF8ToString(text);
    },
    LexivorWebFocus: function (id) {
        lexivorSettle();
        Module.lexivor.nodes[id].focus({ preventScroll: true });
    },
    LexivorWebMeasure: function (text, families, height, bold, size) {
        const L = Module.lexivor;
        const canvas = L.canvas || (L.canvas = document.createElement("canvas"));
        const context = canvas.getContext("2d");
        context.font = (bold ? "bold " : "") + height + "px " + UTF8ToString(families);
        const tab = String.fromCharCode(9);
        const metrics = context.measureText(UTF8ToString(text).split(tab).join("        "));
        HEAP32[size >> 2] = Math.ceil(metrics.width);
        HEAP32[(size >> 2) + 1] = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
    },
    $lexivorErrorIcon: function () {
        const icon = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        icon.setAttribute("viewBox", "0 0 32 32");
        icon.setAttribute("width", "32");
        icon.setAttribute("height", "32");
        icon.setAttribute("class", "error-icon");
        icon.setAttribute("aria-hidden", "true");
        icon.innerHTML = '<circle cx="16" cy="16" r="15" fill="#d32f2f"/>' +
            '<path d="M10 10 22 22M22 10 10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>';
        return icon;
    },
    // The error box: a dialog of the page's, modal, so that nothing else takes input while it is
    // up; read by screen readers as an alert with its caption and text.
    LexivorWebShowBox__deps: ["$lexivorErrorIcon"],
    LexivorWebShowBox: function (title, text) {
        const box = document.createElement("dialog");
        box.className = "lexivor-box";
        box.setAttribute("role", "alertdialog");
        const id = "lexivor-box-" + (Module.lexivor.next++);
        box.setAttribute("aria-labelledby", id + "-caption");
        box.setAttribute("aria-describedby", id + "-text");
        const caption = document.createElement("h2");
        caption.id = id + "-caption";
        caption.textContent = UTF8ToString(title);
        const message = document.createElement("div");
        message.className = "message";
        const words = document.createElement("p");
        words.id = id + "-text";
        words.textContent = UTF8ToString(text);
        message.append(lexivorErrorIcon(), words);
        const buttons = document.createElement("div");
        buttons.className = "buttons";
        const ok = document.createElement("button");
        ok.type = "button";
        ok.textContent = "OK";
        ok.addEventListener("click", () => box.close());
        buttons.append(ok);
        box.append(caption, message, buttons);
        box.addEventListener("close", () => {
            box.remove();
            Module._LexivorWebBoxClosed();
        });
        document.body.appendChild(box);
        box.showModal();
        ok.focus();
    },
    // The module's own address: the page may say where it put it, else it is the file the game
    // names beside the page.
    LexivorWebModule: function () {
        const page = Module.lexivor.page;
        return lexivorTaken(Module.lexivorModuleUrl || new URL(page.module || "", document.baseURI).href);
    },
    // The face the page brings for the word, as the game names it.
    LexivorWebWordFace: function () {
        return lexivorTaken(Module.lexivor.page.wordFace || "");
    },
    LexivorWebLowerTail: function (text) {
        const letters = Array.from(UTF8ToString(text));
        return lexivorTaken(letters.slice(0, 1).join("") + letters.slice(1).join("").toLowerCase());
    },
    LexivorWebViewportWidth: function (zoomed) {
        const L = Module.lexivor;
        return zoomed ? L.viewport : Math.round(L.viewport * (window.devicePixelRatio || 1) / L.ratio * L.text);
    },
    LexivorWebEnded: function (form) {
        // The window goes; the page says that the game has ended, and offers a new one.
        const node = Module.lexivor.nodes[form];
        if (node) node.remove();
        document.dispatchEvent(new CustomEvent("lexivor-ended"));
    }
});
