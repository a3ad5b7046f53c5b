// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/web/Web.h"

#include "toolkit/base/Text.h"
#include "toolkit/widgets/Bevel.h"

#include <emscripten/emscripten.h>

#include <map>

// The page's side, in Dom.js; it reports to LexivorWebReport below.
extern "C" {
void LexivorWebStart();
int LexivorWebMake(int kind, int form);
void LexivorWebRemove(int id);
void LexivorWebSetBounds(int id, int left, int top, int width, int height);
void LexivorWebSetText(int id, const char* text, int mnemonic);
void LexivorWebSetState(int id, int what, int on);
void LexivorWebSetFont(int id, const char* families, int height, int bold);
void LexivorWebSetLine(int id, int index, int left, int top, int right, int bottom, int shadow);
void LexivorWebAnnounce(int id, const char* text);
void LexivorWebFocus(int id);
void LexivorWebMeasure(const char* text, const char* families, int height, int bold, int* size);
void LexivorWebShowBox(const char* title, const char* text);
}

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
