// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driver/Driver.h"

// What the drivers do the same way whatever the back end.
namespace Driver {

std::string Utf8(const std::filesystem::path& Path)
{
    const std::u8string text = Path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace Driver
