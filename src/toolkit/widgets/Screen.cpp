// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/widgets/Forms.h"

#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/WidgetSet.h"

TScreen* Screen = nullptr;

// With no screen yet (a Wayland compositor may announce it late) or one that reports nonsense,
// the window keeps the size and pixels per inch it was designed for.
int TScreen::Width() const
{
    const int reported = WidgetSet::ScreenWidth();
    const int width = reported > 0 ? reported : DesignedWidth;
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (!main || main->DesignedClientWidth() <= 0) {
        return width;
    }
    // The width at which the main window fills all the room it has.
    const int available = WidgetSet::AvailableWidth();
    const int room = available > 0 ? available : width;
    const int filled = room * DesignedWidth / main->DesignedClientWidth();
    if (available > 0 && ScaleValue(main->DesignedClientWidth(), width, DesignedWidth) > available) {
        return filled;
    }
    const int least = WidgetSet::LeastTargetSize();
    const int narrowest = main->NarrowestDesignedButton();
    if (least == 0 || narrowest == 0 || ScaleValue(narrowest, width, DesignedWidth) >= least) {
        return width;
    }
    return filled;
}

int TScreen::PixelsPerInch() const
{
    const int pixelsPerInch = WidgetSet::ScreenPixelsPerInch();
    return pixelsPerInch > 0 ? pixelsPerInch : DesignedPixelsPerInch;
}
