// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"
#include "toolkit/widgets/Application.h"

#include <gtest/gtest.h>

// Widget tests run under wine, on an X server of the screen's size that the test command chose,
// one window at a time: each gets real mouse and key input from the system.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    SetUpIdentity();
    return RUN_ALL_TESTS();
}
