// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/widgets/Announcer.h"
#include "toolkit/widgets/Controls.h"

#include <QWidget>

#include <string>
#include <vector>

class QKeyEvent;

// A top-level window of fixed size: a single border with system menu, minimise and close boxes
// and no maximise box, placed by the window manager, in the button-face colour.
class TForm : public QWidget, public TObject {
public:
    TForm();
    ~TForm() override;

    int ClientWidth() const { return width(); }
    void SetClientWidth(int Width) { setFixedSize(Width, height()); }
    int ClientHeight() const { return height(); }
    void SetClientHeight(int Height) { setFixedSize(width(), Height); }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Caption);

    // The window's font, which every control without a font of its own takes.
    void SetFont(const TFont& Font) { setFont(ToQFont(Font)); }

    // Closing the main window ends the message loop; the window itself stays until exit.
    void Close() { close(); }

    // Scales every control, then the client area, then the window's font, by M / D; the
    // top-left corner stays where it is.
    void ScaleBy(int M, int D);

    // Tells a screen reader, if one is running, what the player's last action did.
    void Announce(const std::string& Text) { m_announcer.Announce(Text); }
    const std::string& Announcement() const { return m_announcer.Last(); }

    TNotifyEvent OnCreate;
    // Runs OnCreate once the window is built; a failure there is shown, and the window still opens.
    void AfterConstruction();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The keys a dialog-like window answers itself, before any control or Qt shortcut sees
    // them: mnemonics, Esc, Enter, arrows and Ctrl+Tab. Each returns true when it takes the key.
    bool DialogKey(const QKeyEvent& Key);
    // Esc presses the Cancel button, only without Shift, Ctrl and Alt.
    bool CancelKey(Qt::KeyboardModifiers Modifiers);
    // Enter presses the focused button, only without Shift, Ctrl and Alt; with none, nothing.
    bool PressFocusedKey(Qt::KeyboardModifiers Modifiers);
    // The arrows walk every usable button in list order, wrapping at both ends; not with Alt, and
    // not while no button has the focus.
    bool MoveFocusKey(bool Forward, Qt::KeyboardModifiers Modifiers);
    // A letter in either case, with or without Alt but not with Ctrl, presses the usable button
    // whose mnemonic it is, without moving the focus.
    bool MnemonicKey(int Key, Qt::KeyboardModifiers Modifiers);
    std::vector<TButton*> Buttons() const;
    TButton* FocusedButton() const;

    std::string m_caption;
    TAnnouncer m_announcer{this};
};

class TScreen {
public:
    static constexpr int DesignedWidth = 640;
    static constexpr int DesignedPixelsPerInch = 96;

    // The primary screen's width in the toolkit's device-independent pixels.
    int Width() const;
    // Its logical pixels per inch.
    int PixelsPerInch() const;
};

extern TScreen* Screen;
