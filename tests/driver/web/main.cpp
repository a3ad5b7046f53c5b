// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/Identity.h"
#include "toolkit/widgets/Application.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <gtest/gtest.h>

// The page hears the result itself: a program that waited for the browser in between does not
// leave its entry function the ordinary way.
EM_JS(void, LexivorTestsDone, (int result), { Module.testsDone(result); });

// Widget tests run in a page of their own in headless Chromium (tests/web/run_tests.py), whose
// viewport is the screen the test command chose; each gets real mouse and key input from the
// browser.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TApplication application;
    SetUpIdentity();
    const int result = RUN_ALL_TESTS();
    LexivorTestsDone(result);
    return result;
}
