// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/web/Web.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Bevel.h"
#include "toolkit/widgets/Forms.h"
#include "toolkit/widgets/WidgetSet.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>

// The page's side, in Dom.js, one function for each operation; it reports to the functions at
// the end of this file, one for each event.
extern "C" {
void LexivorWebStart();
int LexivorWebMakeForm();
int LexivorWebMakeButton(int form);
int LexivorWebMakeLabel(int form);
int LexivorWebMakeBevel(int form);
void LexivorWebRemove(int id);
void LexivorWebSetBounds(int id, int left, int top, int width, int height);
void LexivorWebSetText(int id, const char* text, int mnemonic);
void LexivorWebSetEnabled(int id, int on);
void LexivorWebSetVisible(int id, int on);
void LexivorWebSetCentred(int id, int on);
void LexivorWebSetTabStop(int id, int on);
void LexivorWebSetMain(int id);
void LexivorWebSetFont(int id, const char* families, int height, int bold);
void LexivorWebSetLine(int id, int index, int left, int top, int right, int bottom, int shadow);
void LexivorWebAnnounce(int id, const char* text);
void LexivorWebFocus(int id);
void LexivorWebMeasure(const char* text, const char* families, int height, int bold, int* size);
void LexivorWebShowBox(const char* title, const char* text);
// A text these hand back is in memory taken with malloc.
char* LexivorWebModule();
char* LexivorWebWordFace();
char* LexivorWebLowerTail(const char* text);
int LexivorWebViewportWidth(int zoomed);
void LexivorWebEnded(int form);
}

namespace Web {

namespace {

std::map<int, THandler>& Handlers()
{
    static std::map<int, THandler> handlers;
    return handlers;
}

// What the page reports, handed to whoever listens on the element; for a key, whether the window
// took it.
bool Report(TEvent Event, int Element, TKey Key = TKey::None, bool Shift = false, bool Ctrl = false, bool Alt = false)
{
    const auto found = Handlers().find(Element);
    if (found == Handlers().end()) {
        return false;
    }
    // A copy: the handler may end its element's life, and its own with it.
    const THandler handler = found->second;
    return handler({Event, Element, static_cast<int>(Key), Shift, Ctrl, Alt});
}

} // namespace

void Start()
{
    LexivorWebStart();
}

int MakeForm()
{
    return LexivorWebMakeForm();
}

int MakeButton(int Form)
{
    return LexivorWebMakeButton(Form);
}

int MakeLabel(int Form)
{
    return LexivorWebMakeLabel(Form);
}

int MakeBevel(int Form)
{
    return LexivorWebMakeBevel(Form);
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
    LexivorWebSetEnabled(Element, Enabled);
}

void SetVisible(int Element, bool Visible)
{
    LexivorWebSetVisible(Element, Visible);
}

void SetCentred(int Element, bool Centred)
{
    LexivorWebSetCentred(Element, Centred);
}

void SetTabStop(int Element, bool TabStop)
{
    LexivorWebSetTabStop(Element, TabStop);
}

void SetMain(int Element)
{
    LexivorWebSetMain(Element);
}

void SetFont(int Element, const std::string& Families, int Height, bool Bold)
{
    LexivorWebSetFont(Element, Families.c_str(), Height, Bold);
}

void SetLines(int Element, int Width, int Height, TBevelStyle Style)
{
    int index = 0;
    for (const TBevelLine& line : BevelLines(Width, Height, Style)) {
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

std::string Taken(char* Text)
{
    std::string taken(Text);
    std::free(Text);
    return taken;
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

std::string ModuleName()
{
    return Taken(LexivorWebModule());
}

std::string WordFace()
{
    return Taken(LexivorWebWordFace());
}

std::string LowerCaseTail(const std::string& Text)
{
    return Taken(LexivorWebLowerTail(Text.c_str()));
}

int ViewportWidth(bool Zoomed)
{
    return LexivorWebViewportWidth(Zoomed);
}

void Ended(int Form)
{
    LexivorWebEnded(Form);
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

// What the page reports, one function for each event.
extern "C" {

EMSCRIPTEN_KEEPALIVE void LexivorWebClicked(int Element)
{
    Web::Report(Web::TEvent::Click, Element);
}

EMSCRIPTEN_KEEPALIVE void LexivorWebFocused(int Element)
{
    Web::Report(Web::TEvent::Focus, Element);
}

// Whether the window took the key; one it does not answer never reaches it.
EMSCRIPTEN_KEEPALIVE int LexivorWebKey(int Form, const char* Name, const char* Code, int Shift, int Ctrl, int Alt)
{
    const TKey key = Web::KeyOf(Name, Code);
    return key != TKey::None && Web::Report(Web::TEvent::Key, Form, key, Shift != 0, Ctrl != 0, Alt != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void LexivorWebActivated(int Form)
{
    Web::Report(Web::TEvent::Activated, Form);
}

EMSCRIPTEN_KEEPALIVE void LexivorWebResized(int Form)
{
    Web::Report(Web::TEvent::Resized, Form);
}

// The error box's report goes to element 0, the application's.
EMSCRIPTEN_KEEPALIVE void LexivorWebBoxClosed()
{
    Web::Report(Web::TEvent::BoxClosed, 0);
}

} // extern "C"
