// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Controls.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WidgetSet {
class TFormHandle;
} // namespace WidgetSet

// The keys the window answers itself. A letter key is its capital's code, as on Windows.
enum class TKey : std::uint16_t {
    None = 0,
    Tab = 0x09,
    Return = 0x0D,
    Escape = 0x1B,
    Space = 0x20,
    Left = 0x25,
    Up = 0x26,
    Right = 0x27,
    Down = 0x28,
    A = 0x41,
    Z = 0x5A,
};

constexpr TKey LetterKey(char Capital)
{
    return static_cast<TKey>(Capital);
}

struct TShiftState {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

// A top-level window of fixed size: a single border with system menu, minimise and close boxes
// and no maximise box, placed by the system, in the button-face colour. It owns its controls and
// answers the keys of a dialog itself, the same on every platform.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    int ClientWidth() const { return m_clientWidth; }
    void SetClientWidth(int Width);
    int ClientHeight() const { return m_clientHeight; }
    void SetClientHeight(int Height);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Caption);

    // The window's font, which every control without a font of its own takes.
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& Font);

    void Show();
    // Closing the main window ends the message loop; the window itself stays until exit.
    void Close();

    // The layout before the window was first scaled, or as it is if it never was: its client
    // width, and its narrowest button (0 if it has none).
    int DesignedClientWidth() const;
    int NarrowestDesignedButton() const;

    // Scales every control, then the client area, then the window's font, by M / D; the
    // top-left corner stays where it is.
    void ScaleBy(int M, int D);
    // Where the screen's width changes while the program runs (a browser's viewport), a window
    // that was scaled to the screen's width keeps the same share of it: it is scaled again, from
    // the layout it had before it was first scaled, so that no rounding adds up.
    void ScreenWidthChanged();

    // Tells a screen reader, if one is running, what the player's last action did.
    void Announce(const std::string& Text);
    const std::string& Announcement() const { return m_announcement; }
    // What a screen reader is told once the window has opened and has the focus, where the window's
    // title is all it would hear otherwise (a page in a browser); a desktop reader reads the window
    // itself as it gets the focus, and is told nothing more.
    void AnnounceOnOpening(const std::string& Text);

    TNotifyEvent OnCreate;
    // Runs OnCreate once the window is built; a failure there is shown, and the window still opens.
    void AfterConstruction();

    // The controls in the order they were made.
    const std::vector<TControl*>& Controls() const { return m_controls; }
    // The control with the keyboard focus while the window is active, or the one that will have it
    // again; null while the window itself has it.
    TControl* ActiveControl() const { return m_activeControl; }
    // Gives the focus to the window itself, with no control focused.
    void FocusWindow();

    // What the back end reports of the native window.
    // A key pressed while the window is active; true if the window took it, so that neither the
    // focused control nor the system sees it.
    bool KeyDown(TKey Key, TShiftState Shift);
    void Activated();
    // The focus moved to a control of the window, or to the window itself (null).
    void FocusChanged(TControl* Control);

    WidgetSet::TFormHandle& Handle() const { return *m_handle; }

private:
    friend class TControl;
    friend class TButton;
    void InsertControl(TControl* Control) { m_controls.push_back(Control); }
    void RemoveControl(TControl* Control);

    // Every button in the order made, and those Tab stops at in their tab order.
    std::vector<TButton*> Buttons() const;
    std::vector<TButton*> TabStops() const;
    bool CancelKey(TShiftState Shift);
    bool PressFocusedKey(TShiftState Shift);
    bool TabKey(TShiftState Shift);
    bool ArrowKey(bool Forward, TShiftState Shift);
    bool MnemonicKey(TKey Key, TShiftState Shift);

    // What the window was before it was first scaled, and by how much, to scale it again from.
    struct TDesigned {
        struct TPlace {
            TControl* Control;
            int Left, Top, Width, Height;
            std::optional<TFont> Font;
        };
        std::vector<TPlace> Places;
        int ClientWidth, ClientHeight;
        TFont Font;
        int ScreenWidth; // the screen's width it was scaled to; 0 if scaled by another ratio
        int D;
    };
    std::optional<TDesigned> m_designed;

    std::unique_ptr<WidgetSet::TFormHandle> m_handle;
    std::vector<TControl*> m_controls;
    TControl* m_activeControl = nullptr;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    std::string m_caption;
    TFont m_font;
    std::string m_announcement;
};

class TScreen {
public:
    static constexpr int DesignedWidth = 640;
    static constexpr int DesignedPixelsPerInch = 96;

    // The primary screen's width in the toolkit's pixels. Where the platform asks for a least size
    // of what a finger presses (the web: 24 CSS pixels) and the main window's share of the screen
    // would make a button smaller than that, the width at which the window fills the screen.
    int Width() const;
    // Its pixels per inch.
    int PixelsPerInch() const;
};

extern TScreen* Screen;
