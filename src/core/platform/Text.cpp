#include "platform/Text.h"

#include <array>
#include <cstdint>

namespace {

struct CaseTables {
    std::array<unsigned char, 256> Upper;
    std::array<unsigned char, 256> Lower;
};

constexpr CaseTables MakeCaseTables()
{
    CaseTables t{};
    for (int c = 0; c < 256; ++c) {
        t.Upper[c] = t.Lower[c] = static_cast<unsigned char>(c);
    }
    auto pair = [&t](int lower, int upper) {
        t.Upper[lower] = static_cast<unsigned char>(upper);
        t.Lower[upper] = static_cast<unsigned char>(lower);
    };
    for (int c = 'a'; c <= 'z'; ++c) {
        pair(c, c - 32);
    }
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {
            pair(c, c - 32);
        }
    }
    pair(0x9A, 0x8A); // s caron
    pair(0x9C, 0x8C); // oe
    pair(0x9E, 0x8E); // z caron
    pair(0xFF, 0x9F); // y diaeresis
    return t;
}

constexpr CaseTables Tables = MakeCaseTables();

std::size_t Map(char* text, std::size_t length, const std::array<unsigned char, 256>& table)
{
    for (std::size_t i = 0; i < length; ++i) {
        text[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    }
    return length;
}

} // namespace

std::size_t CharUpperBuffA(char* Text, std::size_t Length)
{
    return Map(Text, Length, Tables.Upper);
}

std::size_t CharLowerBuffA(char* Text, std::size_t Length)
{
    return Map(Text, Length, Tables.Lower);
}
