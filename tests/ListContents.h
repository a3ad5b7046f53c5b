// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

inline Lines Contents(const TStringList& list)
{
    Lines lines;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        lines.push_back(list[i]);
    }
    return lines;
}

// The line rules written the slow, obvious way, to check the fast loader against.
inline Lines SplitSlowly(const std::string& bytes)
{
    const std::string text = bytes.substr(0, bytes.find('\0'));
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Loading Name into a list that holds "kept" and "words" must fail at once with the message that
// names it, and leave the list as it was.
inline void ExpectCannotOpen(TStringList& List, const std::string& Name)
{
    try {
        List.LoadFromFile(Name);
        ADD_FAILURE() << "no exception for " << Name;
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + Name);
    }
    EXPECT_EQ(Contents(List), (Lines{"kept", "words"}));
}
