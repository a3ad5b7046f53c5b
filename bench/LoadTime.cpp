// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads a word list into the string list, as the game does at start-up, and prints how long each
// load took and the most memory the process held beyond what it held before the first: the same
// source on Linux and on Windows (under wine), so that one file's figures can be set side by side.
//
//   lexivor_load_time [--warm-memory] FILE [LOADS]
//
// --warm-memory (Linux): before each load, takes a quarter more memory than the file in huge
// pages, touches it and frees it, so that the load finds memory the system still holds. On a
// virtual machine whose host takes back memory the guest leaves idle, a load that finds it cold
// costs several times more, and a figure taken so says more about the host than about the load.

#include "toolkit/base/StringList.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include "toolkit/base/System.h"

#include <fstream>
#include <sys/stat.h>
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

#if !defined(_WIN32)
void WarmMemory(const char* FileName)
{
    struct stat info = {};
    stat(FileName, &info);
    const auto bytes = static_cast<std::size_t>(info.st_size) / 4 * 5;
    if (char* memory = static_cast<char*>(System::AllocateLarge(bytes))) {
        for (std::size_t at = 0; at < bytes; at += 4096) {
            memory[at] = 1;
        }
        std::free(memory);
    }
    // The peak counts from here.
    std::ofstream("/proc/self/clear_refs") << "5";
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const bool warm = argc > 1 && std::string(argv[1]) == "--warm-memory";
    if (warm) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--warm-memory] FILE [LOADS]\n", argv[0]);
        return 2;
    }
    const int loads = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::size_t before = ProcessMemory().Now;
    for (int i = 0; i < loads; ++i) {
#if !defined(_WIN32)
        if (warm) {
            WarmMemory(argv[1]);
        }
#endif
        const auto started = std::chrono::steady_clock::now();
        auto list = std::make_unique<TStringList>();
        list->LoadFromFile(argv[1]);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        std::printf("%.1f ms, %zu lines, peak %zu KiB\n", took.count(), list->Count(),
                    (ProcessMemory().Peak - before) / 1024);
    }
    return 0;
}
