// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Text.h"

#include <array>

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> upper{};
    for (std::size_t c = 0; c < upper.size(); ++c) {
        upper[c] = static_cast<unsigned char>(UpperAscii(static_cast<char>(c)));
    }
    for (std::size_t c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {
            upper[c] = static_cast<unsigned char>(c - 32);
        }
    }
    upper[0x9A] = 0x8A; // s caron
    upper[0x9C] = 0x8C; // oe
    upper[0x9E] = 0x8E; // z caron
    upper[0xFF] = 0x9F; // y diaeresis
    return upper;
}

constexpr std::array<unsigned char, 256> Upper = MakeUpperTable();

} // namespace

std::size_t CharUpperBuffA(char* Text, std::size_t Length)
{
    for (std::size_t i = 0; i < Length; ++i) {
        Text[i] = static_cast<char>(Upper[static_cast<unsigned char>(Text[i])]);
    }
    return Length;
}
