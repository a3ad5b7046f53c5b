// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads a word list into the string list, as the game does at start-up, and prints how long each
// load took and the most memory the process held beyond what it held before the first: the same
// source on Linux and on Windows (under wine), so that one file's figures can be set side by side.
//
//   lexivor_load_time FILE [LOADS]

#include "toolkit/base/StringList.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <fstream>
#include <string>
#endif

namespace {

struct Memory {
    std::size_t Now, Peak; // bytes
};

Memory ProcessMemory()
{
#if defined(_WIN32)
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.WorkingSetSize, counters.PeakWorkingSetSize};
#else
    Memory memory{0, 0};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            memory.Now = std::stoul(line.substr(6)) * 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            memory.Peak = std::stoul(line.substr(6)) * 1024;
        }
    }
    return memory;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [LOADS]\n", argv[0]);
        return 2;
    }
    const int loads = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::size_t before = ProcessMemory().Now;
    for (int i = 0; i < loads; ++i) {
        const auto started = std::chrono::steady_clock::now();
        auto list = std::make_unique<TStringList>();
        list->LoadFromFile(argv[1]);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        std::printf("%.1f ms, %zu lines, peak %zu KiB\n", took.count(), list->Count(),
                    (ProcessMemory().Peak - before) / 1024);
    }
    return 0;
}
