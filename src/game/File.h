// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/base/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

// The supply of words to guess: the lines of a word file, each handed out once, at random.
class WordsList {
public:
    WordsList();
    ~WordsList();
    WordsList(const WordsList&) = delete;
    WordsList& operator=(const WordsList&) = delete;

    // Replaces the words with the lines of the file. If it cannot be opened, EFOpenError says
    // "Cannot open file <FileName>" and the words stay as they were.
    void Load(const std::string& FileName);

    // Draws a line at random and removes it. A line whose first byte is a lower-case ASCII letter
    // comes back upper-cased whole; any other line exactly as stored. Empty once the list is dry.
    std::string NextWord();

    std::unique_ptr<TStringList> List;
};

// The running sum of every tick reading taken for a draw; it wraps modulo 2^32.
extern std::uint32_t RandomSeed;

// A number in 0 .. Count - 1, from the tick count added to RandomSeed. Count must be at least 1.
std::uint32_t RandomIndex(std::uint32_t Count);
