// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/qt/Platform.h"

#include <gtest/gtest.h>

namespace {

// Only a title bar that Qt draws for every desktop alike sends the game through XWayland.
TEST(Platform, XWaylandOnlyWhereQtWouldDrawItsGenericTitleBar)
{
    struct Case {
        const char* Session;
        TSession Facts;
        const char* Platform;
    };
    const Case cases[] = {
        {"weston, or GNOME before Qt 6.8", {false, true, true, false, false}, "xcb;wayland"},
        {"KDE or sway: the compositor draws it", {false, true, true, true, false}, ""},
        {"GNOME with Qt 6.8: GNOME's own title bar", {false, true, true, false, true}, ""},
        {"no XWayland to go through", {false, true, false, false, false}, ""},
        {"the user chose the platform", {true, true, true, false, false}, ""},
        {"plain X11", {false, false, true, false, false}, ""},
    };
    for (const auto& [session, facts, platform] : cases) {
        EXPECT_EQ(PlatformFor(facts), platform) << session;
    }
}

} // namespace
