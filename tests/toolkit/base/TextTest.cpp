// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/Text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Checks byte-wise text helpers against the Windows-1252 code page: upper-casing, conversion to
// UTF-16 and delimiter search. Upper works on its own by-value copy, since the call converts the
// buffer in place.
std::string Upper(std::string text)
{
    CharUpperBuffA(text.data(), text.size());
    return text;
}

TEST(Text, UpperCasesWindows1252Letters)
{
    struct Pair {
        const char* Lower;
        const char* Upper;
    };
    // No single offset fits: 0xE0 drops by 0x20 to 0xC0, 0x9A by 0x10 to 0x8A, and 0xFF by 0x60 to
    // 0x9F.
    const Pair letters[] = {
        {"az", "AZ"},
        {"\xE0\xE9\xF6\xF8\xFE", "\xC0\xC9\xD6\xD8\xDE"},
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
    };
    for (const auto& pair : letters) {
        EXPECT_EQ(Upper(pair.Lower), pair.Upper);
        EXPECT_EQ(Upper(pair.Upper), pair.Upper);
    }
}

TEST(Text, LeavesEverythingElseAlone)
{
    // Division and multiplication signs, sharp s, micro sign, digits, punctuation, control bytes.
    const std::string others = "\xF7\xD7\xDF\xB5\x80\x81 09-'&<>\t\r\n";
    // 0xF7 minus 0x20 is 0xD7, so a plain range shift would turn the division sign into the
    // multiplication sign.
    EXPECT_EQ(Upper(others), others);
    // The explicit length 3 keeps the NUL inside the string; conversion must go on past it.
    EXPECT_EQ(Upper(std::string("a\0b", 3)), std::string("A\0B", 3));
}

TEST(Text, ShowsBytesAsWindows1252)
{
    EXPECT_EQ(Windows1252ToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(Windows1252ToUnicode(0x8A), u'\u0160');
    EXPECT_EQ(Windows1252ToUnicode(0x9F), u'\u0178');
    EXPECT_EQ(Windows1252ToUnicode(0x81), u'\u0081') << "unassigned bytes pass through";
    EXPECT_EQ(Windows1252ToUnicode(0xE9), u'\u00E9');
    EXPECT_EQ(Windows1252ToUnicode('a'), u'a');
}

TEST(Text, LastDelimiterFindsTheLastOne)
{
    // Positions count from 0: slashes stand at 0, 4 and 8.
    EXPECT_EQ(LastDelimiter('/', "/usr/lib/lexivor"), 8u);
    EXPECT_EQ(LastDelimiter('\\', "C:\\Games\\W\\prog.exe"), 10u);
    EXPECT_EQ(LastDelimiter('/', "nothing"), std::string::npos);
}

} // namespace
