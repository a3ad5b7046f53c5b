// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Ticks.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

TEST(Ticks, CountsMillisecondsSinceBoot)
{
    double uptimeSeconds = 0;
    std::ifstream("/proc/uptime") >> uptimeSeconds;
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(uptimeSeconds * 1000));
    EXPECT_NEAR(static_cast<std::int32_t>(GetTickCount() - expected), 0, 5000);
}

TEST(Ticks, TestsCanSetTheClock)
{
    SetTickSourceForTesting([] { return 42u; });
    EXPECT_EQ(GetTickCount(), 42u);
    SetTickSourceForTesting({});
    EXPECT_NE(GetTickCount(), 42u);
}

} // namespace
