// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

// What the desktops' drivers (qt/, windows/) do alike.
namespace Driver {

bool IsTheRunningProgram(const std::string& ExeName)
{
    const std::filesystem::path exe(ExeName);
    return exe.is_absolute() && std::filesystem::is_regular_file(exe);
}

} // namespace Driver
