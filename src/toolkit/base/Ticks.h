// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since the system started, counting through suspend, in 32 bits that wrap
// after about 49.7 days.
std::uint32_t GetTickCount();

// Tests replace the clock here rather than sleep; an empty function restores the real one.
void SetTickSourceForTesting(std::function<std::uint32_t()> Source);
