// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"

#include <string>

#include <windows.h>
// The class library has a function of that name; this back end never calls the system's.
#undef AddFontResource

// What the Windows back end shares among its files and with its test driver.
namespace Windows {

// The native window of a control or form. A bevel has none of its own: its form draws it.
HWND WindowOf(const TControl& Control);
HWND WindowOf(const TForm& Form);

// Native controls are made as late as they can be, all of a form's at once, when it is first shown
// or anybody first asks for one of them: each once, with its final place, text and state. Controls
// made after that get their window at once.
void MakeControls(const TForm& Form);
bool ControlsMade(const TForm& Form);
void SetControlsMade(const TForm& Form);
// The form whose native window this is, or null.
TForm* FormOf(HWND Window);
// The application's own window: hidden behind the main window, it holds the task-bar button.
HWND ApplicationWindow();

// Handles one message as the message loop does: the keys a form answers itself first, then the
// control or window it is for.
void Dispatch(MSG& Message);

// The game's text is Windows-1252, on any Windows; file names and the system's messages are in
// the ANSI code page.
std::wstring FromGameText(const std::string& Text);
std::wstring FromSystemText(const std::string& Text);
std::string ToSystemText(const std::wstring& Text);

// The font that draws text asked for in Font: its face, or the face's substitute where the system
// has no such face. Kept until the application ends.
HFONT FontFor(const TFont& Font);

// The window's face colour, which labels fill their rectangle with.
HBRUSH FaceBrush();

} // namespace Windows
