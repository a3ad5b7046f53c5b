// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// What a desktop session offers, as far as it decides who draws a window's title bar.
struct TSession {
    bool PlatformNamed = false;   // the user chose Qt's platform (QT_QPA_PLATFORM)
    bool Wayland = false;         // a Wayland display is set
    bool X11 = false;             // an X display is set: XWayland's, on a Wayland session
    bool ServerTitleBars = false; // the Wayland compositor draws title bars (xdg-decoration)
    bool DesktopTitleBar = false; // Qt draws GNOME's title bar, with the desktop's own buttons
};

// The session as the environment and the Wayland compositor describe it.
TSession CurrentSession();

// The Qt platforms to try in turn, or empty to leave the choice to Qt. Where a Wayland compositor
// leaves the title bar to the program, Qt's generic title bar offers maximise whatever the
// window's flags and size say; an X window manager honours them, so there the game goes through
// XWayland, and natively only where XWayland refuses it. GNOME's title bar, which Qt 6.8 draws
// under GNOME, shows the buttons the desktop is set to show, as every GNOME program does, and
// stays native: sharp at fractional scales.
std::string PlatformFor(const TSession& Session);
