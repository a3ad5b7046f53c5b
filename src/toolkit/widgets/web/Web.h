// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TControl;
class TForm;
enum class TBevelStyle;
enum class TKey : std::uint16_t;

// What the web back end's files share: the page's elements, each known by a number, made and
// changed through the JavaScript functions of Dom.js, one for each operation, and what the page
// tells back through Dom.cpp's, one for each event. What the page and the back end agree on is
// written in docs/web-page.md.
namespace Web {

// Puts the toolkit's style and its listeners into the page, once, before any element.
void Start();

// A new element: a form in the page's place for the game, a control inside its form's.
int MakeForm();
int MakeButton(int Form);
int MakeLabel(int Form);
int MakeBevel(int Form);
void Remove(int Element);
void SetBounds(int Element, int Left, int Top, int Width, int Height);
// Text is UTF-8; a mnemonic's letter, where Mnemonic is not npos, is underlined.
void SetText(int Element, const std::string& Text, std::size_t Mnemonic);
void SetEnabled(int Element, bool Enabled);
void SetVisible(int Element, bool Visible);
// Families is a CSS list of families; Height the character height in CSS pixels.
void SetFont(int Element, const std::string& Families, int Height, bool Bold);
void SetCentred(int Element, bool Centred);
void SetTabStop(int Element, bool TabStop);
// The bevel's four lines, by the toolkit's rule.
void SetLines(int Element, int Width, int Height, TBevelStyle Style);
void Focus(int Element);
// The form whose keys, activation and viewport the page reports; it is the one on screen.
void SetMain(int Element);
// Tells a screen reader, through the form's live region, politely.
void Announce(int Form, const std::string& Text);
// The error box, modal; the page reports BoxClosed to element 0 when it is closed.
void ShowBox(const std::string& Title, const std::string& Text);
// The application's side (WebApplication.cpp): whether a box is up, and showing a window once
// none is.
bool BoxIsUp();
void ShowWhenNoBoxIsUp(TForm& Form);
// The module's address, as the page loaded it; the word's face the page brings (empty if none);
// every character of a text after the first lower-cased by the browser (UTF-8 both); the viewport's
// width in CSS pixels, at the zoom the page started with or (Zoomed) at today's; and telling the
// page that the game in that form has ended.
std::string ModuleName();
std::string WordFace();
std::string LowerCaseTail(const std::string& Text);
int ViewportWidth(bool Zoomed);
void Ended(int Form);
// The width and height of a line of text in a font, as the page lays it out.
void Measure(const std::string& Text, const std::string& Families, int Height, bool Bold, int& Width, int& LineHeight);

// The key the page names (KeyboardEvent's key and code): by its name, or by its place where its
// character is no Latin letter; TKey::None for a key the window does not answer.
TKey KeyOf(std::string_view Name, std::string_view Code);
// The page's name and code of a key the window answers that is not a letter; empty for others.
struct TKeyName {
    const char* Name;
    const char* Code;
};
TKeyName NameOf(TKey Key);

// The game's text is Windows-1252; the page's is Unicode, handed over as UTF-8.
std::string FromGameText(const std::string& Text);
// The CSS families for a face the game asks for: the face, what stands in for it where the
// browser lacks it, and the kind of face.
std::string Families(const std::string& Face);

// What the page reports: the number of the element, and for keys the key and its modifiers.
enum class TEvent { Click, Focus, Key, Activated, Resized, BoxClosed };
struct TReport {
    TEvent Event;
    int Element;
    int Key;
    bool Shift, Ctrl, Alt;
};
// Whoever owns the element answers it; a key's answer says whether the window took it.
using THandler = std::function<bool(const TReport&)>;
void Listen(int Element, THandler Handler);
void Forget(int Element);

// The element of a control or of a form, for the test driver.
int ElementOf(const TControl& Control);
int ElementOf(const TForm& Form);

} // namespace Web
