// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/WidgetSet.h"

// A desktop's answers where it has nothing to say, taken by the back ends of the desktops (qt/,
// windows/); the web's has its own.
namespace WidgetSet {

// A window may be as wide as the screen.
int AvailableWidth()
{
    return 0;
}

// Desktops leave the size of what is pressed to the program's design.
int LeastTargetSize()
{
    return 0;
}

// Tab goes round within the window.
bool TabLeavesWindow()
{
    return false;
}

} // namespace WidgetSet
