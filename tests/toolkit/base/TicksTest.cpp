// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Ticks.h"

#include <gtest/gtest.h>

namespace {

TEST(Ticks, TestsCanSetTheClock)
{
    SetTickSourceForTesting([] { return 42u; });
    EXPECT_EQ(GetTickCount(), 42u);
    SetTickSourceForTesting({});
    EXPECT_NE(GetTickCount(), 42u);
}

} // namespace
