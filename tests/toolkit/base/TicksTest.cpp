// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The random words of each session start from the tick count: a clock that fails and stays at 0
// would give every session the same words.
TEST(Ticks, AdvanceInMilliseconds)
{
    const std::uint32_t first = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const std::uint32_t second = GetTickCount();
    EXPECT_NE(second, 0u);
    EXPECT_GE(second - first, 20u) << first << " then " << second;
}

TEST(Ticks, TestsCanSetTheClock)
{
    SetTickSourceForTesting([] { return 42u; });
    EXPECT_EQ(GetTickCount(), 42u);
    SetTickSourceForTesting({});
    EXPECT_NE(GetTickCount(), 42u);
}

} // namespace
