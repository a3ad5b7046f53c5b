// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/web/Web.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/WidgetSet.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <map>

// The page's side. Each element is a real one of HTML's: a <button> for a button, a <div> of text
// for a label, so that browsers and screen readers know them. Every text is set as text, never
// read as markup. Labels lie under bevels and bevels under buttons, as the toolkit's rule has it
// (a bevel's lines stay whole). The page reports clicks, focus, keys and the like to
// LexivorWebReport below.
// clang-format off
EM_JS(void, LexivorWebStart, (), {
    /* The ratio of device pixels to CSS pixels the page started with: a later change is the
       player's zoom (or a screen of another density), which enlarges the window as any page. */
    const L = Module.lexivor = { nodes: {}, next: 1, main: 0, listeners: [], ratio: window.devicePixelRatio || 1 };
    /* A style sheet made by script, which a page that forbids inline styles still takes. */
    const style = new CSSStyleSheet();
    style.replaceSync(`
        .lexivor-form { position: relative; overflow: hidden; background: #f0f0f0; color: #000;
            outline: none; margin: 0; }
        .lexivor-form > * { position: absolute; box-sizing: border-box; margin: 0; }
        .lexivor-label { z-index: 1; background: #f0f0f0; overflow: hidden; white-space: pre; tab-size: 8;
            display: flex; align-items: flex-start; justify-content: flex-start; line-height: normal; }
        .lexivor-label.centred { justify-content: center; }
        .lexivor-label > span { flex: none; }
        .lexivor-bevel { visibility: hidden; }
        .lexivor-form > canvas.lexivor-lines { z-index: 2; left: 0; top: 0; pointer-events: none;
            image-rendering: pixelated; }
        .lexivor-form > button { z-index: 3; padding: 0; color: #000; background: #e1e1e1;
            border: 1px solid #adadad; border-radius: 0; white-space: pre; overflow: hidden;
            touch-action: manipulation; }
        .lexivor-form > button:disabled { color: #a0a0a0; background: #e8e8e8; border-color: #c8c8c8; }
        .lexivor-form > button:focus { outline: none; border-color: #000;
            box-shadow: inset 0 0 0 1px #000; }
        .lexivor-hidden { visibility: hidden; }
        .lexivor-spoken { position: absolute; width: 1px; height: 1px; overflow: hidden;
            clip-path: inset(50%); white-space: nowrap; }
        dialog.lexivor-box { padding: 0; border: 1px solid #888; background: #f0f0f0; color: #000;
            min-width: 18em; max-width: min(36em, 90vw); font: 15px system-ui, sans-serif; }
        dialog.lexivor-box h2 { margin: 0; padding: 0.4em 0.8em; font-size: 1em; font-weight: normal;
            background: #fff; border-bottom: 1px solid #ddd; }
        dialog.lexivor-box .message { display: flex; gap: 0.8em; align-items: flex-start; padding: 1em; }
        dialog.lexivor-box .message p { margin: 0.3em 0 0; overflow-wrap: anywhere; white-space: pre-wrap; }
        dialog.lexivor-box .buttons { text-align: right; padding: 0.6em 1em; background: #fff; }
        dialog.lexivor-box button { min-width: 6em; min-height: 2em; font: inherit; }
    `);
    document.adoptedStyleSheets = document.adoptedStyleSheets.concat([style]);
    L.listen = (target, type, listener, capture) => {
        target.addEventListener(type, listener, capture);
        L.listeners.push([target, type, listener, capture]);
    };
    /* Ends this module's part in the page, so that another game can start in it. */
    L.stop = () => {
        L.settle();
        for (const entry of L.listeners) entry[0].removeEventListener(entry[1], entry[2], entry[3]);
        for (const id in L.nodes) L.nodes[id].remove();
        document.adoptedStyleSheets = document.adoptedStyleSheets.filter((sheet) => sheet !== style);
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
    /* In the middle of the width the page gives it, on a whole device pixel: every edge inside
       then lies on the device pixel it rounds to, and lines a pixel wide stay whole at any ratio. */
    L.centre = (node) => {
        const free = node.parentElement ? node.parentElement.clientWidth - node.offsetWidth : 0;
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
    /* The bevels' lines, drawn on one canvas of the window's whose pixels are the screen's: each
       logical edge on the device pixel it rounds to, counted from the window's corner (itself on a
       whole device pixel), so that at 1.5 or 1.75 a line covers one or two device pixels, by
       where it lies, and never a part of one. Over the labels, under the buttons. */
    L.drawLines = (form) => {
        const ratio = window.devicePixelRatio || 1;
        const canvas = form.querySelector("canvas.lexivor-lines");
        canvas.width = Math.floor(form.offsetWidth * ratio);
        canvas.height = Math.floor(form.offsetHeight * ratio);
        canvas.style.width = canvas.width / ratio + "px";
        canvas.style.height = canvas.height / ratio + "px";
        const context = canvas.getContext("2d");
        context.clearRect(0, 0, canvas.width, canvas.height);
        for (const bevel of form.querySelectorAll(".lexivor-bevel")) {
            if (bevel.classList.contains("lexivor-hidden")) continue;
            const x = parseFloat(bevel.style.left) || 0, y = parseFloat(bevel.style.top) || 0;
            for (const line of bevel.lexivorLines || []) {
                if (!line) continue;
                const left = Math.round((x + line[0]) * ratio), top = Math.round((y + line[1]) * ratio);
                context.fillStyle = line[4] ? "#a0a0a0" : "#ffffff";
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
    /* What the page says of the window's keys (an element "lexivor-keys", if it has one) is read
       with whatever gets the focus in the window, until a key first reaches the window: a screen
       reader that keeps the keys for itself says then how to pass them on. */
    L.hint = document.getElementById("lexivor-keys") ? "lexivor-keys" : "";
    L.hintTo = (node) => { if (L.hint) node.setAttribute("aria-describedby", L.hint); };
    L.hinted = () => {
        if (!L.hint) return;
        for (const id in L.nodes) if (L.nodes[id].getAttribute("aria-describedby") === L.hint)
            L.nodes[id].removeAttribute("aria-describedby");
        L.hint = "";
    };
    /* Whatever gives the focus before a pending activation does, wins. */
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
});

EM_JS(int, LexivorWebMake, (int kind, int form), {
    const L = Module.lexivor;
    const id = L.next++;
    let node;
    if (kind === 0) {
        node = document.createElement("div");
        node.className = "lexivor-form lexivor-hidden";
        node.tabIndex = -1;
        /* An application to screen readers: once in their focus mode, the player stays in it for the
           whole game, and every key reaches the window. */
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
        (document.getElementById("lexivor") || document.body).appendChild(node);
    } else if (kind === 1) {
        node = document.createElement("button");
        node.type = "button";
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
});

EM_JS(void, LexivorWebRemove, (int id), {
    const L = Module.lexivor;
    if (L.nodes[id]) L.nodes[id].remove();
    delete L.nodes[id];
    if (L.main === id) L.main = 0;
});

EM_JS(void, LexivorWebSetBounds, (int id, int left, int top, int width, int height), {
    const node = Module.lexivor.nodes[id];
    if (!node.classList.contains("lexivor-form")) {
        node.style.left = left + "px";
        node.style.top = top + "px";
    }
    node.style.width = width + "px";
    node.style.height = height + "px";
    if (node.classList.contains("lexivor-form")) {
        Module.lexivor.centre(node);
        Module.lexivor.drawLines(node);
    }
});

EM_JS(void, LexivorWebSetText, (int id, const char* text, int mnemonic), {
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
});

EM_JS(void, LexivorWebSetState, (int id, int what, int on), {
    const node = Module.lexivor.nodes[id];
    if (what === 0) node.disabled = !on;
    else if (what === 1) {
        node.classList.toggle("lexivor-hidden", !on);
        if (node.classList.contains("lexivor-bevel")) Module.lexivor.drawLines(node.parentElement);
    }
    else if (what === 2) node.classList.toggle("centred", !!on);
    else if (what === 3) node.tabIndex = on ? 0 : -1;
    else if (what === 4) {
        /* A window that becomes the main one takes the focus itself first, and only a moment later
           gives it to its button: a screen reader that sees an application focused switches to its
           focus mode by itself, and stays in it for the buttons inside. */
        const L = Module.lexivor;
        const first = L.main !== id;
        L.settle();
        L.main = id;
        if (!document.hasFocus()) return;
        if (!first) {
            L.report(3, id, 0, 0, 0, 0);
            return;
        }
        L.hintTo(node);
        node.focus({ preventScroll: true });
        L.activating = setTimeout(() => {
            L.activating = 0;
            if (L.main === id) L.report(3, id, 0, 0, 0, 0);
        }, 150);
    }
});

EM_JS(void, LexivorWebSetFont, (int id, const char* families, int height, int bold), {
    const node = Module.lexivor.nodes[id];
    node.style.fontFamily = UTF8ToString(families);
    node.style.fontSize = height + "px";
    node.style.fontWeight = bold ? "bold" : "normal";
});

EM_JS(void, LexivorWebSetLine, (int id, int index, int left, int top, int right, int bottom, int shadow), {
    const node = Module.lexivor.nodes[id];
    (node.lexivorLines || (node.lexivorLines = []))[index] = [left, top, right, bottom, shadow];
    Module.lexivor.drawLines(node.parentElement);
});

EM_JS(void, LexivorWebAnnounce, (int id, const char* text), {
    /* Two live regions in turn: a text said twice is said again. */
    const regions = Module.lexivor.nodes[id].querySelectorAll(".lexivor-spoken");
    const next = regions[0].textContent ? 1 : 0;
    regions[1 - next].textContent = "";
    regions[next].textContent = UTF8ToString(text);
});

EM_JS(void, LexivorWebFocus, (int id), {
    Module.lexivor.settle();
    Module.lexivor.hintTo(Module.lexivor.nodes[id]);
    Module.lexivor.nodes[id].focus({ preventScroll: true });
});

EM_JS(void, LexivorWebMeasure, (const char* text, const char* families, int height, int bold, int* size), {
    const L = Module.lexivor;
    const canvas = L.canvas || (L.canvas = document.createElement("canvas"));
    const context = canvas.getContext("2d");
    context.font = (bold ? "bold " : "") + height + "px " + UTF8ToString(families);
    const tab = String.fromCharCode(9);
    const metrics = context.measureText(UTF8ToString(text).split(tab).join("        "));
    HEAP32[size >> 2] = Math.ceil(metrics.width);
    HEAP32[(size >> 2) + 1] = Math.round(metrics.fontBoundingBoxAscent) + Math.round(metrics.fontBoundingBoxDescent);
});
EM_JS(void, LexivorWebShowBox, (const char* title, const char* text), {
    /* The error box: a dialog of the page's, modal, so that nothing else takes input while it is
       up; read by screen readers as an alert with its caption and text. */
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
});
// clang-format on

namespace Web {

namespace {

std::map<int, THandler>& Handlers()
{
    static std::map<int, THandler> handlers;
    return handlers;
}

enum class TState { Enabled, Visible, Centred, TabStop, Main };

} // namespace

void Start()
{
    LexivorWebStart();
}

int Make(TKind Kind, int Form)
{
    return LexivorWebMake(static_cast<int>(Kind), Form);
}

void Remove(int Element)
{
    Forget(Element);
    LexivorWebRemove(Element);
}

void SetBounds(int Element, int Left, int Top, int Width, int Height)
{
    LexivorWebSetBounds(Element, Left, Top, Width, Height);
}

void SetText(int Element, const std::string& Text, std::size_t Mnemonic)
{
    LexivorWebSetText(Element, Text.c_str(), Mnemonic == std::string::npos ? -1 : static_cast<int>(Mnemonic));
}

void SetEnabled(int Element, bool Enabled)
{
    LexivorWebSetState(Element, static_cast<int>(TState::Enabled), Enabled);
}

void SetVisible(int Element, bool Visible)
{
    LexivorWebSetState(Element, static_cast<int>(TState::Visible), Visible);
}

void SetCentred(int Element, bool Centred)
{
    LexivorWebSetState(Element, static_cast<int>(TState::Centred), Centred);
}

void SetTabStop(int Element, bool TabStop)
{
    LexivorWebSetState(Element, static_cast<int>(TState::TabStop), TabStop);
}

void SetMain(int Element)
{
    LexivorWebSetState(Element, static_cast<int>(TState::Main), true);
}

void SetFont(int Element, const std::string& Families, int Height, bool Bold)
{
    LexivorWebSetFont(Element, Families.c_str(), Height, Bold);
}

void SetLines(int Element, int Width, int Height, TBevelStyle Style)
{
    int index = 0;
    for (const WidgetSet::TBevelLine& line : WidgetSet::BevelLines(Width, Height, Style)) {
        LexivorWebSetLine(Element, index++, line.Left, line.Top, line.Right, line.Bottom, line.Shadow);
    }
}

void Focus(int Element)
{
    LexivorWebFocus(Element);
}

void Announce(int Form, const std::string& Text)
{
    LexivorWebAnnounce(Form, Text.c_str());
}

void ShowBox(const std::string& Title, const std::string& Text)
{
    LexivorWebShowBox(Title.c_str(), Text.c_str());
}

void Measure(const std::string& Text, const std::string& Families, int Height, bool Bold, int& Width, int& LineHeight)
{
    int size[2] = {};
    LexivorWebMeasure(Text.c_str(), Families.c_str(), Height, Bold, size);
    Width = size[0];
    LineHeight = size[1];
}

std::string FromGameText(const std::string& Text)
{
    std::string utf8;
    for (const char c : Text) {
        const char16_t u = Windows1252ToUnicode(static_cast<unsigned char>(c));
        if (u < 0x80) {
            utf8 += static_cast<char>(u);
        } else if (u < 0x800) {
            utf8 += static_cast<char>(0xC0 | u >> 6);
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | u >> 12);
            utf8 += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            utf8 += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return utf8;
}

void Listen(int Element, THandler Handler)
{
    Handlers()[Element] = std::move(Handler);
}

void Forget(int Element)
{
    Handlers().erase(Element);
}

} // namespace Web

// What the page reports, handed to whoever listens on the element; for a key, whether the window
// took it.
extern "C" EMSCRIPTEN_KEEPALIVE int LexivorWebReport(int Event, int Element, int Key, int Shift, int Ctrl, int Alt)
{
    const auto found = Web::Handlers().find(Element);
    if (found == Web::Handlers().end()) {
        return 0;
    }
    // A copy: the handler may end its element's life, and its own with it.
    const Web::THandler handler = found->second;
    return handler({static_cast<Web::TEvent>(Event), Element, Key, Shift != 0, Ctrl != 0, Alt != 0}) ? 1 : 0;
}
