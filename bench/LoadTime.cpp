// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads a word list into the string list, as the game does at start-up, and prints how long each
// load took: the same source on Linux and on Windows (under wine), so that one file's load times
// can be set side by side.
//
//   lexivor_load_time FILE [LOADS]

#include "toolkit/base/StringList.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [LOADS]\n", argv[0]);
        return 2;
    }
    const int loads = argc > 2 ? std::atoi(argv[2]) : 1;
    for (int i = 0; i < loads; ++i) {
        const auto started = std::chrono::steady_clock::now();
        auto list = std::make_unique<TStringList>();
        list->LoadFromFile(argv[1]);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        std::printf("%.1f ms, %zu lines\n", took.count(), list->Count());
    }
    return 0;
}
