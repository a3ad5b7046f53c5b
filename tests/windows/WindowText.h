// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the Windows test programs read of a window, as text.

#include <windows.h>

#include <string>

// Reads a window's title and class as wide strings and turns such strings into UTF-8, each helper
// standing alone.
inline std::string WideToUtf8(const std::wstring& Text)
{
    // The explicit size leaves out the terminator; empty text yields 0, hence an empty string.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

inline std::wstring TextOf(HWND Window)
{
    // One extra for the terminator, which GetWindowTextW counts in its limit but not in its
    // result.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::wstring ClassOf(HWND Window)
{
    // Zeroed, so a failed call gives an empty name; longer names are cut to 63 characters.
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    return name;
}
