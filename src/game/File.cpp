// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/File.h"

#include "toolkit/base/Text.h"
#include "toolkit/base/Ticks.h"

#include <algorithm>
#include <limits>

std::uint32_t RandomSeed = 0;

std::uint32_t RandomIndex(std::uint32_t Count)
{
    RandomSeed += GetTickCount();
    return RandomSeed % Count;
}

WordsList::WordsList() : List(std::make_unique<TStringList>())
{
    List->SetSorted(false);
}

WordsList::~WordsList() = default;

void WordsList::Load(const std::string& FileName)
{
    List->LoadFromFile(FileName);
}

std::string WordsList::NextWord()
{
    if (List->Count() == 0) {
        return {};
    }
    // A list of more than 2^32 - 1 lines draws from its first 2^32 - 1; the count must not wrap to 0.
    const auto count =
        static_cast<std::uint32_t>(std::min<std::size_t>(List->Count(), std::numeric_limits<std::uint32_t>::max()));
    const std::uint32_t index = RandomIndex(count);
    std::string word = (*List)[index];
    List->Delete(index);
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') {
        CharUpperBuffA(word.data(), word.size());
    }
    return word;
}
