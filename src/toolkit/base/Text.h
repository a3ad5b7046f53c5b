// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>

// 'a'..'z' to upper case; every other byte as it is.
constexpr char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Upper-cases 8-bit text in place by the system's rules for its 8-bit code page: on Windows the
// system's own, on Linux those of Windows-1252, the game's text.
std::size_t CharUpperBuffA(char* Text, std::size_t Length);

// The character a byte of the game's text stands for: the game's text is Windows-1252, shown so
// on every system.
char16_t Windows1252ToUnicode(unsigned char Byte);

// What separates the folders of a path: "\" on Windows, "/" elsewhere.
extern const char PathDelim;

// Where the last Delimiter in Text stands, or npos; a byte that is the second of a two-byte
// character in the system's code page does not count.
std::size_t LastDelimiter(char Delimiter, const std::string& Text);
