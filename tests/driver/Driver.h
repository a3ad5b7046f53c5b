// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the tests do to the windows, as a player would, and what they read back of them, as the
// system shows it. Each back end has its own (qt/, windows/); the tests are the same for both.
namespace Driver {

// Shows the window and waits until it is on screen.
void Show(TForm& Form);
// Makes it the active window and waits until it is.
void Activate(TForm& Form);
// Gives another window the activation and then the form again, as a player who switches away
// and back does.
void Reactivate(TForm& Form);

// A click of the left mouse button in the middle of the control, where the system sends it.
void Click(const TControl& Control);
// A key pressed and released with the modifiers held, sent where a keyboard sends it: to the
// focused control, or else to the active window.
void Type(TKey Key, TShiftState Shift = {});

// Who has the keyboard focus: a control, the window itself (the form), or nobody of the program.
TObject* Focus(const TForm& Form);

// Sees, behind the window's own key handling, whether a key went on to where the focus is.
class TKeySpy {
public:
    explicit TKeySpy(const TForm& Form, TKey Key);
    ~TKeySpy();
    TKeySpy(const TKeySpy&) = delete;
    TKeySpy& operator=(const TKeySpy&) = delete;
    bool Seen() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Colours as 0xRRGGBB.
using TRgb = std::uint32_t;

// The pixels of a control or window as drawn on screen, in device pixels, Ratio of them to one of
// the toolkit's.
struct TImage {
    int Width = 0;
    int Height = 0;
    double Ratio = 1;
    std::vector<TRgb> Pixels;
    TRgb Pixel(int X, int Y) const { return Pixels[static_cast<std::size_t>(Y * Width + X)]; }
    bool operator==(const TImage&) const = default;
};
TImage Grab(const TControl& Control);
TImage Grab(const TForm& Form);

// The system's colours for a window's face and for bevel lines.
TRgb FaceColour();
TRgb ShadowColour();
TRgb HighlightColour();

// The face the system draws a control's text in, and its character height in pixels.
struct TFaceShown {
    std::string Family;
    int Height = 0;
    bool Bold = false;
};
TFaceShown FaceShown(const TControl& Control);
// How wide a text is in the control's font, as the control draws it.
int TextWidth(const TControl& Control, const std::string& Text);
// What a screen reader is told the control is called.
std::string AccessibleName(const TControl& Control);

// Every box that opens while Steps run, read and closed with its OK button.
struct TBox {
    std::string Caption; // as UTF-8
    std::string Text;    // as UTF-8
    bool ErrorIcon = false;
    bool OnlyOk = false;       // one button, OK
    bool BlocksWindow = false; // the main window takes no input while it is up
};
std::vector<TBox> AnswerBoxes(const std::function<void()>& Steps);

// Whether the toolkit's ExeName names the program running: a file that is there on the desktop,
// the module's address on the page's own server on the web.
bool IsTheRunningProgram(const std::string& ExeName);

// Which edition the tests run in, for the few rules that differ between them: each test says for
// itself what each edition does, rather than asking the toolkit, whose answer it is to check.
enum class TEdition { Linux, Windows, Web };
TEdition Edition();

// A path as the toolkit holds it, in the system's encoding of file names, and as UTF-8.
std::string SystemPath(const std::filesystem::path& Path);
std::string Utf8(const std::filesystem::path& Path);

} // namespace Driver
