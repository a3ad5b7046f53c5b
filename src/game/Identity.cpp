// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"

#include "game/Version.h"
#include "toolkit/widgets/Application.h"
#include "toolkit/widgets/Controls.h"

void SetUpIdentity()
{
    Application->SetIdentity("lexivor", "org.lexivor.lexivor", LEXIVOR_VERSION);
    // Sizes 16 to 64: a task bar at any scale up to 2 finds a sharp one. Larger ones would add a
    // sixth to the time to the window; switchers that show them take the installed icons.
    Application->SetIcon(":/icons/window.rgba", {16, 24, 32, 48, 64});
    // The game asks for the faces it was designed with; these have the same metrics and are free.
    // The window's face travels inside the executable, so no system font can change its look.
    AddFontResource(":/fonts/comic-relief-latin-400-normal.woff");
    AddFontResource(":/fonts/comic-relief-latin-ext-400-normal.woff");
    SubstituteFont("Comic Sans MS", "Comic Relief");
    SubstituteFont("Courier New", "Liberation Mono");
}
