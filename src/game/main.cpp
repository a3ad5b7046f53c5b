// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"
#include "game/MainUnit.h"
#include "toolkit/widgets/Application.h"

// The game reads no command line.
int main()
{
    TApplication application;
    try {
        SetUpIdentity();
        Application->CreateForm(Lexivor);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
