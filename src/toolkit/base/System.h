// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What the class library's base asks of the operating system. posix/ gives it on Linux, windows/ on
// Windows; everything else in base is the same on both.
namespace System {

// A file opened for reading, closed again when this goes. Only a regular file opens: a folder,
// device, pipe or socket would fail, block or never end. While it is open, nobody may write to it
// where the system can refuse them (Windows).
class TFile {
public:
    // EFOpenError "Cannot open file <FileName>" if it cannot be opened.
    explicit TFile(const std::string& FileName);
    // For tests: a file that states Size and whose bytes come from Reader, which, as a file that
    // another program saves while it is read, may give fewer bytes than asked for before its end,
    // fewer in all than Size, or more.
    using TReader = std::function<std::size_t(char* Into, std::size_t Size, std::uint64_t Offset)>;
    TFile(std::uint64_t Size, TReader Reader);
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // As the system states it when opened: files under /proc say 0 and hold more, and a file may
    // grow while it is read.
    std::uint64_t Size() const { return m_size; }
    // Reads Size bytes at Offset, fewer at the end of the file (or where it is being changed);
    // EReadError if the system fails. Several threads may read at once.
    std::size_t ReadAt(char* Into, std::size_t Size, std::uint64_t Offset) const;

private:
    // The system's side of a file it opened (posix/, windows/); a test's reader has none.
    void Close();
    std::size_t ReadOpened(char* Into, std::size_t Size, std::uint64_t Offset) const;

    std::string m_name;
    std::intptr_t m_handle = -1;
    std::uint64_t m_size = 0;
    TReader m_reader;
};

// How a large file is read soonest here: by one thread or by two, each reading a half, and how much
// each reads at a time before it scans what it read, while that is still in the processor's cache.
struct TReadPattern {
    bool TwoReaders;
    std::size_t Chunk;
};
TReadPattern LargeFileReading();

// Memory for a large text, to be freed with std::free; null if there is none.
void* AllocateLarge(std::size_t Bytes);

// Milliseconds since the system started, in 32 bits.
std::uint32_t TickCount();

// Upper-cases 8-bit text in place as the system does for its 8-bit code page.
void UpperCase(char* Text, std::size_t Length);

// Whether the byte starts a character of two bytes in the system's 8-bit code page, so that the
// byte after it is no character of its own.
bool IsLeadByte(char Byte);

} // namespace System
