// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"
#include "toolkit/widgets/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests run with no display, in parallel, on Qt's offscreen platform: by default on a
// screen 640 pixels wide, where the window keeps its designed size. The test command runs the
// scaling tests again on wider screens.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" LEXIVOR_SCREENS_DIR "/640.json", 0);
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    SetUpIdentity();
    return RUN_ALL_TESTS();
}
