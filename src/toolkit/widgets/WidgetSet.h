// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Controls.h"
#include "toolkit/widgets/Forms.h"

#include <memory>
#include <string>

// What a back end gives the class library: a native window for each form and control, and the
// native side of the application. qt/ builds it on Qt 6 Widgets, windows/ on the Windows API, web/
// on the page's own elements, and the build links exactly one. The rules (keys, focus, scaling, the
// error box's text) stay in the class library; a back end only shows what it is told and reports
// what the player does, through TForm::KeyDown, Activated, FocusChanged and Close, and
// TButton::Click. The game never includes this.
namespace WidgetSet {

struct TSize {
    int Width = 0;
    int Height = 0;
};

class TControlHandle {
public:
    virtual ~TControlHandle() = default;
    virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
    virtual void SetCaption(const std::string& Caption) = 0;
    virtual void SetEnabled(bool Enabled) = 0;
    virtual void SetVisible(bool Visible) = 0;
    virtual void SetFont(const TFont& Font) = 0;
};

class TButtonHandle : public TControlHandle {
public:
    virtual void SetFocus() = 0;
    virtual void SetTabStop(bool TabStop) = 0;
};

class TLabelHandle : public TControlHandle {
public:
    virtual void SetAlignment(TAlignment Alignment) = 0;
    // The size of a caption as the label draws it in its font: one line as high as the font.
    virtual TSize TextExtent(const std::string& Caption) const = 0;
};

class TBevelHandle : public TControlHandle {
public:
    virtual void SetStyle(TBevelStyle Style) = 0;
};

class TFormHandle {
public:
    virtual ~TFormHandle() = default;
    virtual void SetClientSize(int Width, int Height) = 0;
    virtual void SetCaption(const std::string& Caption) = 0;
    virtual void SetFont(const TFont& Font) = 0;
    virtual void Show() = 0;
    // The focus to the window itself, with no control focused.
    virtual void SetFocus() = 0;
    // Tells a listening screen reader, without moving the focus or changing a pixel.
    virtual void Announce(const std::string& Text) = 0;
    // Once the window has opened and has the focus; most platforms' readers need nothing more.
    virtual void AnnounceOnOpening(const std::string&) {}
};

std::unique_ptr<TFormHandle> CreateForm(TForm& Form);
std::unique_ptr<TButtonHandle> CreateButton(TButton& Button);
std::unique_ptr<TLabelHandle> CreateLabel(TLabel& Label);
std::unique_ptr<TBevelHandle> CreateBevel(TBevel& Bevel);

// The application's native side: started once before any window, finished after the last.
void Start();
void Finish();
// Shows the main window, then dispatches events until Terminate.
void Run(TForm& MainForm);
void Terminate();

std::string ExeName();
// Every character after the first of a text in the system's encoding, lower-cased by the system.
std::string LowerCaseTail(const std::string& Text);
// The system's error box, with an OK button, over the given window if it has one.
void ShowError(const std::string& Title, const std::string& Text, TForm* Owner);

// The primary screen, or 0 where the system does not know it yet.
int ScreenWidth();
int ScreenPixelsPerInch();

// Where a page differs from a desktop. A desktop has nothing to say here: Desktop.cpp gives its
// answers, which qt/ and windows/ take; web/ gives its own.
// The most a window may be wide, where the platform gives it less than the screen (a browser's
// viewport once the page is zoomed); 0 where it does not.
int AvailableWidth();
// The least width of a button that a finger presses, where the platform asks for one; else 0.
int LeastTargetSize();
// Whether Tab past a window's last tab stop (or Shift+Tab before its first) goes on to what
// surrounds the window, as on a web page, rather than round to its first (last) one again.
bool TabLeavesWindow();

void SetIdentity(const std::string& Name, const std::string& DesktopId, const std::string& Version,
                 const std::string& Title);
void SetIcon(const std::string& Resource);
void AddFontResource(const std::string& Resource);
void SubstituteFont(const std::string& Face, const std::string& Substitute);

} // namespace WidgetSet
