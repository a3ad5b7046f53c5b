// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"

#include "game/Version.h"
#include "toolkit/widgets/Application.h"

void SetUpIdentity()
{
    Application->SetIdentity("lexivor", "org.lexivor.lexivor", LEXIVOR_VERSION);
    Application->SetIcon("MAINICON");
    // The game asks for the faces it was designed with; these have the same metrics and are free.
    // The window's face travels inside the executable, so no system font can change its look.
    AddFontResource("COMICRELIEF");
    SubstituteFont("Comic Sans MS", "Comic Relief");
    SubstituteFont("Courier New", "Liberation Mono");
}
