// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/web/Web.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

// The tests run in the page, in headless Chromium; what only the browser can do from outside (real
// key strokes and clicks, screenshots, the faces it picked, what a screen reader is told) the page
// asks of tests/web/run_tests.py, which drives the browser over its DevTools protocol, and waits
// for the answer while the browser runs the page's events.
// clang-format off
EM_ASYNC_JS(char*, LexivorAsk, (const char* request), {
    const answer = await Module.askHarness(UTF8ToString(request));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});

EM_ASYNC_JS(void, LexivorNextFrames, (), {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
});

EM_JS(char*, LexivorQuery, (const char* script), {
    const answer = String(Function("nodes", UTF8ToString(script))(Module.lexivor.nodes));
    const size = lengthBytesUTF8(answer) + 1;
    const copy = _malloc(size);
    stringToUTF8(answer, copy, size);
    return copy;
});

EM_ASYNC_JS(int, LexivorGrab, (double x, double y, int width, int height, int* into), {
    const answer = JSON.parse(await Module.askHarness(JSON.stringify({ do: "grab", x, y, width, height })));
    const bytes = Uint8Array.from(atob(answer.png), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    HEAP32[into >> 2] = bitmap.width;
    HEAP32[(into >> 2) + 1] = bitmap.height;
    const buffer = _malloc(bitmap.width * bitmap.height * 4);
    for (let i = 0; i < bitmap.width * bitmap.height; ++i)
        HEAPU32[(buffer >> 2) + i] = pixels[4 * i] << 16 | pixels[4 * i + 1] << 8 | pixels[4 * i + 2];
    return buffer;
});
// clang-format on

namespace Driver {

namespace {

std::string Taken(char* Text)
{
    std::string taken(Text);
    std::free(Text);
    return taken;
}

// Runs a few lines of JavaScript with the page's elements at hand, as `nodes`, and gives what they
// return, as text.
std::string Query(const std::string& Script)
{
    return Taken(LexivorQuery(Script.c_str()));
}

std::string Ask(const std::string& Request)
{
    return Taken(LexivorAsk(Request.c_str()));
}

std::string Quoted(const std::string& Text)
{
    std::string quoted = "\"";
    for (const char c : Text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// The element's rectangle in the viewport, in CSS pixels: left, top, width, height.
std::string RectOf(int Element)
{
    return Query("const r = nodes[" + std::to_string(Element) +
                 "].getBoundingClientRect(); return [r.left, r.top, r.width, r.height].join(' ');");
}

TImage GrabRect(int Element, int Left, int Top, int Width, int Height)
{
    LexivorNextFrames();
    std::istringstream rect(RectOf(Element));
    double x = 0, y = 0;
    rect >> x >> y;
    int size[2] = {};
    auto* pixels = reinterpret_cast<std::uint32_t*>(LexivorGrab(x + Left, y + Top, Width, Height, size));
    TImage image{size[0], size[1], std::stod(Query("return window.devicePixelRatio;")), {}};
    image.Pixels.assign(pixels, pixels + size[0] * size[1]);
    std::free(pixels);
    return image;
}

} // namespace

void Show(TForm& Form)
{
    Form.Show();
    LexivorNextFrames();
    ASSERT_EQ(Query("const f = nodes[" + std::to_string(Web::ElementOf(Form)) +
                    "]; return f.isConnected && !f.classList.contains('lexivor-hidden');"),
              "true");
}

// The browser tells the page when it is the one the player works in again; the harness keeps the
// page focused, so a window of another program is played by the page's blur and focus.
void Activate(TForm& Form)
{
    Web::SetMain(Web::ElementOf(Form));
    Query("window.dispatchEvent(new FocusEvent('focus')); return '';");
    LexivorNextFrames();
}

void Reactivate(TForm& Form)
{
    Query("window.dispatchEvent(new FocusEvent('blur')); return '';");
    Activate(Form);
}

void Click(const TControl& Control)
{
    std::istringstream rect(RectOf(Web::ElementOf(Control)));
    double x = 0, y = 0, width = 0, height = 0;
    rect >> x >> y >> width >> height;
    Ask("{\"do\": \"click\", \"x\": " + std::to_string(x + width / 2) + ", \"y\": " + std::to_string(y + height / 2) +
        "}");
}

void Type(TKey Key, TShiftState Shift)
{
    std::string key, code;
    if (Key >= TKey::A && Key <= TKey::Z) {
        const char letter = static_cast<char>(Key);
        key = std::string(1, Shift.Shift ? letter : static_cast<char>(letter + 32));
        code = std::string("Key") + letter;
    } else {
        key = Web::NameOf(Key).Name;
        code = Web::NameOf(Key).Code;
    }
    const int modifiers = (Shift.Alt ? 1 : 0) | (Shift.Ctrl ? 2 : 0) | (Shift.Shift ? 8 : 0);
    Ask("{\"do\": \"key\", \"key\": " + Quoted(key) + ", \"code\": " + Quoted(code) + ", \"virtual\": " +
        std::to_string(static_cast<int>(Key)) + ", \"modifiers\": " + std::to_string(modifiers) + "}");
    LexivorNextFrames();
}

TObject* Focus(const TForm& Form)
{
    const int focused = std::stoi(Query("const a = document.activeElement; return a && a.dataset.lexivor || 0;"));
    if (focused == 0) {
        return nullptr;
    }
    if (focused == Web::ElementOf(Form)) {
        return const_cast<TForm*>(&Form);
    }
    for (TControl* control : Form.Controls()) {
        if (Web::ElementOf(*control) == focused) {
            return control;
        }
    }
    return nullptr;
}

// Listens behind the window's own key handling: a key the window took never gets there.
struct TKeySpy::State {
    int Spy;
};

TKeySpy::TKeySpy(const TForm&, TKey Key)
    : m_state(std::make_unique<State>(State{std::stoi(
          Query("const spies = window.lexivorSpies || (window.lexivorSpies = []); const spy = { seen: false }; "
                "spy.listener = (e) => { if (e.keyCode === " +
                std::to_string(static_cast<int>(Key)) +
                ") spy.seen = true; }; window.addEventListener('keydown', spy.listener); spies.push(spy); "
                "return spies.length - 1;"))}))
{
}

TKeySpy::~TKeySpy()
{
    Query("window.removeEventListener('keydown', window.lexivorSpies[" + std::to_string(m_state->Spy) +
          "].listener); return '';");
}

bool TKeySpy::Seen() const
{
    return Query("return window.lexivorSpies[" + std::to_string(m_state->Spy) + "].seen;") == "true";
}

TImage Grab(const TControl& Control)
{
    return GrabRect(Web::ElementOf(*Control.Owner()), Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

TImage Grab(const TForm& Form)
{
    return GrabRect(Web::ElementOf(Form), 0, 0, Form.ClientWidth(), Form.ClientHeight());
}

TRgb FaceColour()
{
    return 0xF0F0F0;
}

TRgb ShadowColour()
{
    return 0xA0A0A0;
}

TRgb HighlightColour()
{
    return 0xFFFFFF;
}

// The face the browser drew the text in, as it says itself, and the size it was asked for.
TFaceShown FaceShown(const TControl& Control)
{
    const int element = Web::ElementOf(Control);
    const std::string family = Ask("{\"do\": \"face\", \"selector\": \"#lexivor-" + std::to_string(element) + "\"}");
    const std::string style = Query("const s = getComputedStyle(nodes[" + std::to_string(element) +
                                    "]); return parseFloat(s.fontSize) + ' ' + s.fontWeight;");
    std::istringstream read(style);
    double size = 0;
    int weight = 0;
    read >> size >> weight;
    return {family, static_cast<int>(size), weight >= 700};
}

// Laid out by the page in the control's font, as its text is.
int TextWidth(const TControl& Control, const std::string& Text)
{
    return std::stoi(Query("const probe = document.createElement('span'); probe.style.cssText = "
                           "'position:absolute;white-space:pre;visibility:hidden'; const s = getComputedStyle(nodes[" +
                           std::to_string(Web::ElementOf(Control)) +
                           "]); probe.style.font = s.font; probe.textContent = " + Quoted(Web::FromGameText(Text)) +
                           "; document.body.append(probe); const w = Math.ceil(probe.getBoundingClientRect().width); "
                           "probe.remove(); return w;"));
}

// What the browser's accessibility tree, which screen readers read, calls the element.
std::string AccessibleName(const TControl& Control)
{
    return Ask("{\"do\": \"name\", \"selector\": \"#lexivor-" + std::to_string(Web::ElementOf(Control)) + "\"}");
}

// The boxes stand one over the other, the last one opened on top: read in the order they opened,
// then closed from the top, with a click on OK each.
std::vector<TBox> AnswerBoxes(const std::function<void()>& Steps)
{
    Steps();
    LexivorNextFrames();
    const int open = std::stoi(Query("return document.querySelectorAll('dialog.lexivor-box[open]').length;"));
    std::vector<TBox> boxes;
    for (int i = 0; i < open; ++i) {
        const std::string box = "document.querySelectorAll('dialog.lexivor-box[open]')[" + std::to_string(i) + "]";
        TBox seen;
        seen.Caption = Query("return " + box + ".querySelector('h2').textContent;");
        seen.Text = Query("return " + box + ".querySelector('p').textContent;");
        seen.ErrorIcon = Query("return !!" + box + ".querySelector('svg.error-icon');") == "true";
        seen.OnlyOk = Query("const b = " + box +
                            ".querySelectorAll('button'); return b.length === 1 && "
                            "b[0].textContent === 'OK';") == "true";
        seen.BlocksWindow = Query("return " + box + ".matches(':modal');") == "true";
        boxes.push_back(seen);
    }
    for (int i = open - 1; i >= 0; --i) {
        std::istringstream rect(
            Query("const r = document.querySelectorAll('dialog.lexivor-box[open]')[" + std::to_string(i) +
                  "].querySelector('button').getBoundingClientRect(); return [r.left + r.width / 2, "
                  "r.top + r.height / 2].join(' ');"));
        double x = 0, y = 0;
        rect >> x >> y;
        Ask("{\"do\": \"click\", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
        LexivorNextFrames();
    }
    return boxes;
}

// The web's files are the module's own, named in UTF-8.
std::string SystemPath(const std::filesystem::path& Path)
{
    return Utf8(Path);
}

bool IsTheRunningProgram(const std::string& ExeName)
{
    return Query("return location.origin + '/';").size() > 1 &&
           ExeName.rfind(Query("return location.origin + '/';"), 0) == 0;
}

TEdition Edition()
{
    return TEdition::Web;
}

} // namespace Driver
