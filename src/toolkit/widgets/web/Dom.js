// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web back end, linked into the module's script with --js-library. Each
// element is a real one of HTML's: a <button> for a button, a <div> of text for a label, so that
// browsers and screen readers know them. Every text is set as text, never read as markup. Labels
// lie under bevels and bevels under buttons, as the toolkit's rule has it (a bevel's lines stay
// whole). The page reports clicks, focus, keys and the like to LexivorWebReport (Dom.cpp). How the
// elements look is in Dom.css, which the page links.
"use strict";

// addToLibrary is newer emscriptens' name for mergeInto.
(typeof addToLibrary === "function" ? addToLibrary : (entries) => mergeInto(LibraryManager.library, entries))({
    LexivorWebStart: function () {
        // A browser that remembers a zoom for the site opens the page at it, and tells the page only the
        // ratio of device pixels to CSS pixels, the screen's own times the zoom. Chromium gives the window's
        // outer width unzoomed and its inner width zoomed, so that their ratio is the zoom, which is taken
        // when it is one of Chromium's own levels and the window's height agrees (an emulated viewport, as
        // in developer tools, agrees with neither). Firefox zooms every measure alike: there the ratio the
        // page first met on a screen of that many device pixels stands for 100 %, kept for the next start.
        const chromiumZooms = [1.1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5];

        function unzoomedRatio() {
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
        }

        // The size the player set for text, which "medium" is.
        function defaultFontSize() {
            const probe = document.createElement("div");
            probe.style.fontSize = "medium";
            document.body.appendChild(probe);
            const size = parseFloat(getComputedStyle(probe).fontSize) || 16;
            probe.remove();
            return size;
        }

        // The ratio of device pixels to CSS pixels at 100 % zoom, and the browser's default font size
        // against the usual 16 pixels: the window takes its share of the viewport as it would be
        // at 100 %, as large again as the player's text, so that a page opened at a zoom shows it as
        // zooming to it after opening does.
        const L = Module.lexivor = { nodes: {}, next: 1, main: 0, listeners: [], ratio: unzoomedRatio(),
                                     text: defaultFontSize() / 16 };
        // Where the window goes, and the widths it is made for: the viewport's, and the one the page
        // gives it. Read now, before the window is made, and again at each resize: read as it is
        // being made, each reading would lay out the whole page again.
        L.room = document.getElementById("lexivor") || document.body;
        L.measure = () => {
            L.viewport = document.documentElement.clientWidth;
            L.roomWidth = L.room.clientWidth;
        };
        L.measure();
        // The width the page gives the window changes without a resize too, as a scrollbar comes or
        // goes: the window is placed again then, before the frame is painted.
        L.roomWatch = new ResizeObserver(() => {
            if (L.room.clientWidth === L.roomWidth) return;
            L.roomWidth = L.room.clientWidth;
            for (const id in L.nodes) if (L.nodes[id].classList.contains("lexivor-form")) L.centre(L.nodes[id]);
        });
        L.roomWatch.observe(L.room);
        L.listen = (target, type, listener, capture) => {
            target.addEventListener(type, listener, capture);
            L.listeners.push([target, type, listener, capture]);
        };
        // Ends this module's part in the page, so that another game can start in it.
        L.stop = () => {
            L.settle();
            L.roomWatch.disconnect();
            for (const entry of L.listeners) entry[0].removeEventListener(entry[1], entry[2], entry[3]);
            for (const id in L.nodes) L.nodes[id].remove();
            L.nodes = {};
            L.main = 0;
        };
        L.report = (event, element, key, shift, ctrl, alt) =>
            Module._LexivorWebReport(event, element, key, shift, ctrl, alt) !== 0;
        L.keyOf = (e) => {
            const named = { Tab: 9, Enter: 13, Escape: 27, " ": 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39,
                            ArrowDown: 40 };
            if (e.key in named) return named[e.key];
            if (/^[a-zA-Z]$/.test(e.key)) return e.key.toUpperCase().charCodeAt(0);
            const code = /^Key([A-Z])$/.exec(e.code);
            return code ? code[1].charCodeAt(0) : 0;
        };
        // In the middle of the width the page gives it, on a whole device pixel: every edge inside
        // then lies on the device pixel it rounds to, and lines a pixel wide stay whole at any ratio.
        L.centre = (node) => {
            const free = L.roomWidth - node.lexivorSize[0];
            const ratio = window.devicePixelRatio || 1;
            let left = Math.max(0, Math.floor(free / 2));
            for (let nearer = left; nearer >= 0 && nearer > left - 8; --nearer) {
                if (Math.abs(nearer * ratio - Math.round(nearer * ratio)) < 1e-6) {
                    left = nearer;
                    break;
                }
            }
            node.style.marginLeft = left + "px";
        };
        // The bevels' lines, drawn on one canvas of the window's whose pixels are the screen's: each
        // logical edge on the device pixel it rounds to, counted from the window's corner (itself on a
        // whole device pixel), so that at 1.5 or 1.75 a line covers one or two device pixels, by
        // where it lies, and never a part of one. Over the labels, under the buttons. Drawn once
        // for each frame, before it is painted, however many lines and places change in it, from
        // the sizes and places the window gave: nothing is read back from the page's layout.
        L.due = new Set();
        L.drawLines = (form) => {
            if (L.due.size === 0) {
                requestAnimationFrame(() => {
                    for (const due of L.due) if (due.isConnected) L.drawNow(due);
                    L.due.clear();
                });
            }
            L.due.add(form);
        };
        L.drawNow = (form) => {
            const ratio = window.devicePixelRatio || 1;
            const canvas = form.querySelector("canvas.lexivor-lines");
            canvas.width = Math.floor(form.lexivorSize[0] * ratio);
            canvas.height = Math.floor(form.lexivorSize[1] * ratio);
            canvas.style.width = canvas.width / ratio + "px";
            canvas.style.height = canvas.height / ratio + "px";
            const context = canvas.getContext("2d");
            context.clearRect(0, 0, canvas.width, canvas.height);
            for (const bevel of form.querySelectorAll(".lexivor-bevel")) {
                if (bevel.classList.contains("lexivor-hidden")) continue;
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
            }
        };
        L.formOf = (node) => {
            for (; node; node = node.parentElement)
                if (node.classList && node.classList.contains("lexivor-form")) return node;
            return null;
        };
        L.listen(document, "keydown", (e) => {
            if (document.querySelector("dialog[open]")) return;
            const main = L.nodes[L.main];
            if (!main || !main.isConnected || main.classList.contains("lexivor-hidden")) return;
            const inForm = L.formOf(e.target);
            if (inForm !== main && e.target !== document.body && e.target !== document.documentElement) return;
            const key = L.keyOf(e);
            if (key && L.report(2, L.main, key, e.shiftKey, e.ctrlKey || e.metaKey, e.altKey)) {
                e.preventDefault();
                e.stopPropagation();
                L.hinted();
            }
    }, true);
        // What the page says of the window's keys (an element "lexivor-keys", if it has one) is read
        // with whatever button gets the focus in the window, until a key first reaches a window of
        // the page's: a screen reader that keeps the keys for itself says then how to pass them on,
        // once, and not again in the page's next game. Each button carries it from the start: given
        // as the focus comes, it would be said again as a change.
        const hint = document.getElementById("lexivor-keys");
        L.hint = hint && !hint.hasAttribute("data-heard") ? "lexivor-keys" : "";
        L.hintTo = (node) => { if (L.hint) node.setAttribute("aria-describedby", L.hint); };
        L.hinted = () => {
            if (!L.hint) return;
            for (const id in L.nodes) if (L.nodes[id].getAttribute("aria-describedby") === L.hint)
                L.nodes[id].removeAttribute("aria-describedby");
            if (hint) hint.setAttribute("data-heard", "");
            L.hint = "";
        };
        // The lines' colours change with the colour scheme and the contrast theme.
        for (const query of ["(prefers-color-scheme: dark)", "(forced-colors: active)"]) {
            L.listen(window.matchMedia(query), "change", () => {
                for (const id in L.nodes) if (L.nodes[id].classList.contains("lexivor-form")) L.drawLines(L.nodes[id]);
            });
        }
        // Whatever gives the focus before a pending activation does, wins.
        L.settle = () => {
            clearTimeout(L.activating);
            L.activating = 0;
        };
        L.listen(window, "focus", () => {
            L.settle();
            if (L.main) L.report(3, L.main, 0, 0, 0, 0);
        });
        let resizing = false;
        L.listen(window, "resize", () => {
            if (resizing) return;
            resizing = true;
            requestAnimationFrame(() => {
                resizing = false;
                L.measure();
                if (L.main) L.report(4, L.main, 0, 0, 0, 0);
                for (const id in L.nodes) {
                    const node = L.nodes[id];
                    if (node.classList.contains("lexivor-form")) {
                        L.centre(node);
                        L.drawLines(node);
                    }
                }
            });
        });
    },
    LexivorWebMake: function (kind, form) {
        const L = Module.lexivor;
        const id = L.next++;
        let node;
        if (kind === 0) {
            node = document.createElement("div");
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
                if (target) L.report(1, target, 0, 0, 0, 0);
            });
            node.lexivorSize = [0, 0];
            L.room.appendChild(node);
        } else if (kind === 1) {
            node = document.createElement("button");
            node.type = "button";
            L.hintTo(node);
            node.addEventListener("mousedown", () => { if (!node.disabled) node.focus(); });
            node.addEventListener("click", () => L.report(0, id, 0, 0, 0, 0));
        } else {
            node = document.createElement("div");
            node.className = kind === 2 ? "lexivor-label" : "lexivor-bevel";
            if (kind === 2) node.appendChild(document.createElement("span"));
            else node.setAttribute("aria-hidden", "true");
        }
        node.dataset.lexivor = id;
        node.id = "lexivor-" + id;
        if (kind !== 0) L.nodes[form].appendChild(node);
        L.nodes[id] = node;
        return id;
    },
    LexivorWebRemove: function (id) {
        const L = Module.lexivor;
        if (L.nodes[id]) L.nodes[id].remove();
        delete L.nodes[id];
        if (L.main === id) L.main = 0;
    },
    LexivorWebSetBounds: function (id, left, top, width, height) {
        const node = Module.lexivor.nodes[id];
        if (!node.classList.contains("lexivor-form")) {
            node.style.left = left + "px";
            node.style.top = top + "px";
        }
        node.style.width = width + "px";
        node.style.height = height + "px";
        if (node.classList.contains("lexivor-form")) {
            node.lexivorSize = [width, height];
            Module.lexivor.centre(node);
            Module.lexivor.drawLines(node);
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
    LexivorWebSetState: function (id, what, on) {
        const node = Module.lexivor.nodes[id];
        if (what === 0) node.disabled = !on;
        else if (what === 1) {
            node.classList.toggle("lexivor-hidden", !on);
            if (node.classList.contains("lexivor-bevel")) Module.lexivor.drawLines(node.parentElement);
        }
        else if (what === 2) node.classList.toggle("centred", !!on);
        else if (what === 3) node.tabIndex = on ? 0 : -1;
        else if (what === 4) {
            // A window that becomes the main one takes the focus itself first, and only a moment later
            // gives it to its button: a screen reader that sees an application focused switches to its
            // focus mode by itself, and stays in it for the buttons inside.
            const L = Module.lexivor;
            const first = L.main !== id;
            L.settle();
            L.main = id;
            if (!document.hasFocus()) return;
            if (!first) {
                L.report(3, id, 0, 0, 0, 0);
                return;
            }
            node.focus({ preventScroll: true });
            L.activating = setTimeout(() => {
                L.activating = 0;
                if (L.main === id) L.report(3, id, 0, 0, 0, 0);
            }, 150);
        }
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
        Module.lexivor.drawLines(node.parentElement);
    },
    LexivorWebAnnounce: function (id, text) {
        // Two live regions in turn: a text said twice is said again.
        const regions = Module.lexivor.nodes[id].querySelectorAll(".lexivor-spoken");
        const next = regions[0].textContent ? 1 : 0;
        regions[1 - next].textContent = "";
        regions[next].textContent = UTF8ToString(text);
    },
    LexivorWebFocus: function (id) {
        Module.lexivor.settle();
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
    LexivorWebShowBox: function (title, text) {
        // The error box: a dialog of the page's, modal, so that nothing else takes input while it is
        // up; read by screen readers as an alert with its caption and text.
        const L = Module.lexivor;
        const box = document.createElement("dialog");
        box.className = "lexivor-box";
        box.setAttribute("role", "alertdialog");
        const id = "lexivor-box-" + (L.next++);
        box.setAttribute("aria-labelledby", id + "-caption");
        box.setAttribute("aria-describedby", id + "-text");
        const caption = document.createElement("h2");
        caption.id = id + "-caption";
        caption.textContent = UTF8ToString(title);
        const message = document.createElement("div");
        message.className = "message";
        const icon = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        icon.setAttribute("viewBox", "0 0 32 32");
        icon.setAttribute("width", "32");
        icon.setAttribute("height", "32");
        icon.setAttribute("class", "error-icon");
        icon.setAttribute("aria-hidden", "true");
        icon.innerHTML = '<circle cx="16" cy="16" r="15" fill="#d32f2f"/>' +
            '<path d="M10 10 22 22M22 10 10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/>';
        const words = document.createElement("p");
        words.id = id + "-text";
        words.textContent = UTF8ToString(text);
        message.append(icon, words);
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
            L.report(5, 0, 0, 0, 0, 0);
        });
        document.body.appendChild(box);
        box.showModal();
        ok.focus();
    },
    LexivorWebModule: function () {
        // The module's own address: the page may say where it put it.
        const url = Module.lexivorModuleUrl || new URL("Lexivor.wasm", document.baseURI).href;
        const size = lengthBytesUTF8(url) + 1;
        const copy = _malloc(size);
        stringToUTF8(url, copy, size);
        return copy;
    },
    LexivorWebLowerTail: function (text) {
        const letters = Array.from(UTF8ToString(text));
        const lowered = letters.slice(0, 1).join("") + letters.slice(1).join("").toLowerCase();
        const size = lengthBytesUTF8(lowered) + 1;
        const copy = _malloc(size);
        stringToUTF8(lowered, copy, size);
        return copy;
    },
    LexivorWebViewportWidth: function (zoomed) {
        const width = Module.lexivor.viewport;
        const L = Module.lexivor;
        return zoomed ? width : Math.round(width * (window.devicePixelRatio || 1) / L.ratio * L.text);
    },
    LexivorWebEnded: function (form) {
        // The window goes; the page says that the game has ended, and offers a new one.
        const node = Module.lexivor.nodes[form];
        if (node) node.remove();
        document.dispatchEvent(new CustomEvent("lexivor-ended"));
    }
});
