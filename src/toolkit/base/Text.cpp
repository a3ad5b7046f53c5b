// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Text.h"

#include "toolkit/base/System.h"

#include <array>

std::size_t CharUpperBuffA(char* Text, std::size_t Length)
{
    System::UpperCase(Text, Length);
    return Length;
}

namespace {

// 0x80..0x9F are the only bytes where Windows-1252 differs from Latin-1. Its five unassigned
// bytes pass through as the C1 controls of the same value, as Windows itself maps them.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Windows1252ToUnicode(unsigned char Byte)
{
    return Byte >= 0x80 && Byte < 0xA0 ? HighControls[Byte - 0x80] : char16_t{Byte};
}

std::size_t LastDelimiter(char Delimiter, const std::string& Text)
{
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (System::IsLeadByte(Text[i])) {
            ++i;
        } else if (Text[i] == Delimiter) {
            last = i;
        }
    }
    return last;
}
