// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the word-list loader alone, at full speed: arbitrary bytes loaded every way
// the loader can read them, and the list it makes checked against the line rules written the plain
// way (tests/LineRules.h).
//
// Input: six bytes of how to read, then the file's bytes.
//   byte 0  bits 0-1  the scan: the best the processor has, the SSE2 baseline, the portable one
//           bit 2     from a real file (else from memory, through a reader of the test's own)
//           bit 3     in two parts, read by two threads, meeting at the seam of bytes 1-2
//           bits 4-5  the size the file states: its own, less (it grew), more (it shrank), none
//           bit 6     one read comes back short before the end, as while another program saves it
//   bytes 1-2         where the parts meet
//   bytes 3-4         where the short read falls
//   byte 5            how large the text's memory starts, so that small files grow it too
// One input in 32, those whose bytes add up to a multiple of 32, has the second part read by a
// thread of its own, as the game does; the others have the parts take turns, as where no thread
// can be had. Under AddressSanitizer a thread's start and end cost as much as fifty inputs, and a
// choice by a bit of the input would pass on to most of what the fuzzer derives from it.
// A real file states its own size and reads whole; the rest applies to memory.

#include "LineRules.h"

#include "toolkit/base/LineScan.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/System.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// One file in memory for every input, reopened by its name as the game opens its list.
int RealFile = -1;
std::string RealFileName;

void Require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

std::uint64_t StatedSize(unsigned mode, std::uint64_t holds, unsigned seed)
{
    switch (mode) {
    case 0:
        return holds;
    case 1:
        return holds == 0 ? 0 : seed % holds;
    case 2:
        return holds + 1 + seed % 4096;
    default:
        return 0;
    }
}

// Loads the file's bytes as the options say, and checks the list against the plain rules' lines.
void LoadAndCheck(const std::string& holds, unsigned options, unsigned seam, unsigned shortRead, unsigned capacity,
                  bool helper)
{
    const unsigned kernel = options & 3;
    LineScan::SetKernelForTesting(kernel == 1   ? LineScan::Kernel::Baseline
                                  : kernel == 2 ? LineScan::Kernel::Portable
                                                : LineScan::Kernel::Best);
    TStringList list;
    if (options & 4) {
        Require(ftruncate(RealFile, 0) == 0 &&
                    pwrite(RealFile, holds.data(), holds.size(), 0) == static_cast<ssize_t>(holds.size()),
                "the real file is written");
        SetReadPlanForTesting({(options & 8) && !holds.empty() ? 1 + seam % holds.size() : 0, capacity, helper});
        list.LoadFromFile(RealFileName);
    } else {
        const std::uint64_t stated = StatedSize(options >> 4 & 3, holds.size(), seam);
        SetReadPlanForTesting({(options & 8) && stated > 1 ? 1 + seam % (stated - 1) : 0, capacity, helper});
        const std::uint64_t shortAt = (options & 64) ? shortRead % (holds.size() + 1) : ~std::uint64_t{0};
        std::atomic<bool> cut = false;
        const System::TFile file(stated, [&](char* into, std::size_t size, std::uint64_t offset) {
            if (offset >= holds.size()) {
                return std::size_t{0};
            }
            std::size_t got = std::min<std::size_t>(size, holds.size() - offset);
            // Short, but never empty while bytes remain: an empty read is the end of the file.
            if (offset <= shortAt && shortAt < offset + got && got > 1 && !cut.exchange(true)) {
                got = std::max<std::size_t>(1, shortAt - offset);
            }
            std::copy_n(holds.data() + offset, got, into);
            return got;
        });
        list.LoadFromFile(file);
    }
    const Lines expected = SplitSlowly(holds);
    Require(list.Count() == expected.size(), "the list holds as many entries as the file has lines");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Require(list[i] == expected[i], "each entry is its line");
    }
}

} // namespace

// Freed memory is held back from reuse for a while, to catch a use after it is freed: 8 MiB is
// ample for a loader whose blocks live one input long, and keeps its memory warm in the cache.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=8";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The loader starts a thread for every two-part read. Under AddressSanitizer a thread's start
    // and end cost in proportion to its stack, 8 MiB by default: with a small one, the fuzzer runs
    // several times faster, and the loader's reading thread needs little.
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, std::size_t{256} << 10);
    pthread_setattr_default_np(&small);
    pthread_attr_destroy(&small);
    RealFile = memfd_create("words.lst", MFD_CLOEXEC);
    Require(RealFile >= 0, "a file in memory is made");
    RealFileName = "/proc/self/fd/" + std::to_string(RealFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size < 6) {
        return 0;
    }
    const unsigned options = Data[0];
    const unsigned seam = Data[1] | static_cast<unsigned>(Data[2]) << 8;
    const unsigned shortRead = Data[3] | static_cast<unsigned>(Data[4]) << 8;
    const unsigned capacity = 1 + Data[5];
    const bool helper = std::accumulate(Data, Data + Size, 0u) % 32 == 0;
    const std::string holds(reinterpret_cast<const char*>(Data) + 6, Size - 6);
    LoadAndCheck(holds, options, seam, shortRead, capacity, helper);
    return 0;
}
