// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class QLabel;
class QWidget;

// Tells a screen reader the outcome of what the player just did, without moving the focus and
// without changing a pixel: a hidden status area holds a notification whose label carries the
// message, and the notification is announced as newly shown. Screen readers speak it after the
// key they echo; the next key cuts both off. Raise one message per action: two raised before the
// reader looks merge into the later one.
class TAnnouncer {
public:
    explicit TAnnouncer(QWidget* Window);

    // Builds nothing for the screen reader unless one is listening.
    void Announce(const std::string& Text);
    const std::string& Last() const { return m_last; }

    // Gives the two hidden widgets the roles screen readers look for; call once the application
    // object exists, since a factory installed before it is never asked.
    static void InstallAccessibility();

private:
    QWidget* m_notification;
    QLabel* m_message;
    std::string m_last;
};
