// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Ticks.h"

#include "toolkit/base/System.h"

namespace {
// A function-local static is built on first use, so setting a source works even during another
// file's static initialisation; while it is empty, GetTickCount reads the system's clock.
std::function<std::uint32_t()>& TickSource()
{
    static std::function<std::uint32_t()> source;
    return source;
}
} // namespace

std::uint32_t GetTickCount()
{
    if (auto& source = TickSource()) {
        return source();
    }
    return System::TickCount();
}

void SetTickSourceForTesting(std::function<std::uint32_t()> Source)
{
    TickSource() = std::move(Source);
}
