// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// 'a'..'z' to upper case; every other byte as it is.
constexpr char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Upper-casing of Windows-1252 text in place: a-z, the accented letters from 0xE0 to 0xFE
// (except the division sign 0xF7) and the four letters that code page keeps below 0xA0
// (s, oe, z with caron and y with diaeresis). Every other byte is left alone.
std::size_t CharUpperBuffA(char* Text, std::size_t Length);
