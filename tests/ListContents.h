// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineRules.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline Lines Contents(const TStringList& list)
{
    Lines lines;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        lines.push_back(list[i]);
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
