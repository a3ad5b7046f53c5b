// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/System.h"

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Text.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Declared with the text helpers, which the game uses.
extern const char PathDelim = '/';

namespace System {

// O_NONBLOCK keeps the open itself from waiting for a FIFO's writer. Linux cannot keep writers out.
TFile::TFile(const std::string& FileName)
    : m_name(FileName), m_handle(open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    struct stat info = {};
    if (m_handle < 0 || fstat(static_cast<int>(m_handle), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (m_handle >= 0) {
            close(static_cast<int>(m_handle));
        }
        throw EFOpenError("Cannot open file " + FileName);
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
}

void TFile::Close()
{
    close(static_cast<int>(m_handle));
}

std::size_t TFile::ReadOpened(char* Into, std::size_t Size, std::uint64_t Offset) const
{
    std::size_t done = 0;
    while (done < Size) {
        const ssize_t got =
            pread(static_cast<int>(m_handle), Into + done, Size - done, static_cast<off_t>(Offset + done));
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            throw EReadError("Cannot read file " + m_name + ": " + std::strerror(errno));
        }
    }
    return done;
}

// Two threads each read and scan a half of a large list in about half the time of one: the scan
// is what costs, and the page cache hands both their bytes at once. A mebibyte each leaves room
// in the cache for both.
TReadPattern LargeFileReading()
{
    return {true, std::size_t{1} << 20};
}

// Blocks of a huge page or more ask for transparent huge pages: where the first touch of each
// 4 KiB page is dear, as on virtual machines, touching a large list page by page costs several
// times more than reading its file, and its index's arrays cost a third of the load. A browser
// has no such pages, and its memory would only keep the padding.
void* AllocateLarge(std::size_t Bytes)
{
#if defined(__linux__)
    constexpr std::size_t HugePage = std::size_t{2} << 20;
    if (Bytes >= HugePage) {
        void* memory = std::aligned_alloc(HugePage, (Bytes + HugePage - 1) / HugePage * HugePage);
        if (memory) {
            madvise(memory, Bytes, MADV_HUGEPAGE);
        }
        return memory;
    }
#endif
    return std::malloc(Bytes);
}

// Counting through suspend, as Windows' tick count does, where the system can; a browser has no
// such clock (emscripten's call fails, and would leave the count at 0 for good), but a steady one.
std::uint32_t TickCount()
{
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

namespace {

// Linux has no 8-bit code page of its own: the game's is Windows-1252, upper-cased as Windows
// does: a-z, the accented letters from 0xE0 to 0xFE (except the division sign 0xF7) and the four
// letters that code page keeps below 0xA0 (s, oe, z with caron and y with diaeresis).
constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> upper{};
    for (std::size_t c = 0; c < upper.size(); ++c) {
        upper[c] = static_cast<unsigned char>(UpperAscii(static_cast<char>(c)));
    }
    for (std::size_t c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) {
            upper[c] = static_cast<unsigned char>(c - 32);
        }
    }
    upper[0x9A] = 0x8A; // s caron
    upper[0x9C] = 0x8C; // oe
    upper[0x9E] = 0x8E; // z caron
    upper[0xFF] = 0x9F; // y diaeresis
    return upper;
}

constexpr std::array<unsigned char, 256> Upper = MakeUpperTable();

} // namespace

void UpperCase(char* Text, std::size_t Length)
{
    for (std::size_t i = 0; i < Length; ++i) {
        Text[i] = static_cast<char>(Upper[static_cast<unsigned char>(Text[i])]);
    }
}

// File names are UTF-8, in which no byte of a character can be taken for a "/".
bool IsLeadByte(char)
{
    return false;
}

} // namespace System
