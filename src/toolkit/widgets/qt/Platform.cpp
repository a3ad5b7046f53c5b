// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/qt/Platform.h"

#include <QtGlobal>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include <wayland-client.h>

namespace {

bool IsSet(const char* Name)
{
    const char* value = std::getenv(Name);
    return value && *value;
}

// Whether the compositor offers to draw title bars itself, which Qt then asks it to do.
bool CompositorDrawsTitleBars()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return false;
    }
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void* Offered, wl_registry*, uint32_t, const char* Interface, uint32_t) {
            if (std::strcmp(Interface, "zxdg_decoration_manager_v1") == 0) {
                *static_cast<bool*>(Offered) = true;
            }
        },
        [](void*, wl_registry*, uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

// Qt 6.8 draws GNOME's title bar under GNOME, where XDG_CURRENT_DESKTOP names it among others.
bool QtDrawsGnomeTitleBar()
{
    if (QT_VERSION < QT_VERSION_CHECK(6, 8, 0) || !IsSet("XDG_CURRENT_DESKTOP")) {
        return false;
    }
    std::istringstream desktops(std::getenv("XDG_CURRENT_DESKTOP"));
    for (std::string desktop; std::getline(desktops, desktop, ':');) {
        if (desktop == "GNOME") {
            return true;
        }
    }
    return false;
}

} // namespace

TSession CurrentSession()
{
    TSession session;
    session.PlatformNamed = IsSet("QT_QPA_PLATFORM");
    session.Wayland = IsSet("WAYLAND_DISPLAY");
    session.X11 = IsSet("DISPLAY");
    // The compositor is asked only when its answer can change the platform: it costs a round
    // trip at start-up, and GNOME's title bar stays native whatever it says.
    if (!session.PlatformNamed && session.Wayland && session.X11) {
        session.DesktopTitleBar = QtDrawsGnomeTitleBar();
        session.ServerTitleBars = !session.DesktopTitleBar && CompositorDrawsTitleBars();
    }
    return session;
}

std::string PlatformFor(const TSession& Session)
{
    const bool qtDrawsGenericTitleBar = !Session.ServerTitleBars && !Session.DesktopTitleBar;
    if (!Session.PlatformNamed && Session.Wayland && Session.X11 && qtDrawsGenericTitleBar) {
        return "xcb;wayland";
    }
    return {};
}
