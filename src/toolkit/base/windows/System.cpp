// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/base/System.h"

#include "toolkit/base/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <windows.h>

// Declared with the text helpers, which the game uses.
extern const char PathDelim = '\\';

// Windows looks for a DLL in the program's own folder before System32, and the game may be
// unpacked anywhere, a Downloads folder say, beside whatever else lies there: from the very start,
// before any other code of ours runs, every DLL loaded later comes from System32 alone.
__attribute__((constructor(101))) static void LoadSystemDllsOnly()
{
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The same rule for the DLLs that Windows' own DLLs load as the program starts, before any code of
// ours runs (uxtheme and msimg32 for the common controls, say): Windows 10 1607 and later read it
// from the program's load configuration. Laid out here as Windows reads it, up to the fields every
// version knows, for 64-bit and for 32-bit programs, whose fields that hold addresses are 32 bits
// and whose process heap's flags come before the affinity mask; cmake/windows/load-config.py
// enters it in the header after linking.
struct TLoadConfiguration {
    std::uint32_t Size, TimeDateStamp;
    std::uint16_t MajorVersion, MinorVersion;
    std::uint32_t GlobalFlagsClear, GlobalFlagsSet, CriticalSectionDefaultTimeout;
    std::uintptr_t DeCommitFreeBlockThreshold, DeCommitTotalFreeThreshold, LockPrefixTable, MaximumAllocationSize,
        VirtualMemoryThreshold;
#if defined(_WIN64)
    std::uintptr_t ProcessAffinityMask;
    std::uint32_t ProcessHeapFlags;
#else
    std::uint32_t ProcessHeapFlags;
    std::uintptr_t ProcessAffinityMask;
#endif
    std::uint16_t CSDVersion, DependentLoadFlags;
    std::uintptr_t EditList, SecurityCookie, SEHandlerTable, SEHandlerCount;
};
#if defined(_WIN64)
static_assert(offsetof(TLoadConfiguration, DependentLoadFlags) == 78 && sizeof(TLoadConfiguration) == 112);
#else
static_assert(offsetof(TLoadConfiguration, DependentLoadFlags) == 54 && sizeof(TLoadConfiguration) == 72);
#endif

// A 32-bit program names no table of its exception handlers (SEHandlerTable, which GCC cannot make):
// Windows then takes them as it takes those of any program built without one.
static constexpr TLoadConfiguration LoadConfiguration()
{
    TLoadConfiguration configuration{};
    configuration.Size = sizeof(TLoadConfiguration);
    configuration.DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}
extern "C" [[gnu::used]] constinit const TLoadConfiguration _load_config_used = LoadConfiguration();

namespace System {

namespace {

// The system's own words for the last error, in its 8-bit code page, without the line break it
// ends them with.
std::string LastErrorText()
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, GetLastError(), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string result(text ? text : "", length);
    LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
        result.pop_back();
    }
    return result;
}

// File names are 8-bit text in the ANSI code page. Opened by their UTF-16 form, so that a path
// longer than the old limit of 260 characters still opens, as it does on Linux.
std::wstring WidePath(const std::string& FileName)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, FileName.data(), static_cast<int>(FileName.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, FileName.data(), static_cast<int>(FileName.size()), wide.data(), length);
    const bool drivePath = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
    if (wide.size() >= MAX_PATH && drivePath) {
        wide.insert(0, L"\\\\?\\");
    }
    return wide;
}

} // namespace

// Shared for reading only: another program that wants to write is refused while the list is read.
// Not overlapped: each read names its offset and waits for itself, with no event to make and close
// (under wine, each of those is a trip to its server).
TFile::TFile(const std::string& FileName)
    : m_name(FileName),
      m_handle(reinterpret_cast<std::intptr_t>(CreateFileW(WidePath(FileName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)))
{
    const HANDLE file = reinterpret_cast<HANDLE>(m_handle);
    LARGE_INTEGER size{};
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
        throw EFOpenError("Cannot open file " + FileName);
    }
    m_size = static_cast<std::uint64_t>(size.QuadPart);
}

void TFile::Close()
{
    CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

std::size_t TFile::ReadOpened(char* Into, std::size_t Size, std::uint64_t Offset) const
{
    const HANDLE file = reinterpret_cast<HANDLE>(m_handle);
    std::size_t total = 0;
    while (total < Size) {
        const std::uint64_t at = Offset + total;
        OVERLAPPED request{};
        request.Offset = static_cast<DWORD>(at);
        request.OffsetHigh = static_cast<DWORD>(at >> 32);
        const auto want = static_cast<DWORD>(std::min<std::size_t>(Size - total, std::size_t{1} << 30));
        DWORD got = 0;
        if (!ReadFile(file, Into + total, want, &got, &request)) {
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            throw EReadError("Cannot read file " + m_name + ": " + LastErrorText());
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    return total;
}

// Under wine, on a machine whose fresh memory is quick, a second thread reading the other half
// makes the whole read take more than twice as long as one thread alone; one thread alone reads
// and scans the file within a fifth more than the time that reading it takes. Each read is a trip
// through wine, so fewer and larger ones: 4 MiB still stays in the cache for the scan.
TReadPattern LargeFileReading()
{
    return {false, std::size_t{4} << 20};
}

void* AllocateLarge(std::size_t Bytes)
{
    return std::malloc(Bytes);
}

std::uint32_t TickCount()
{
    return GetTickCount();
}

// The system's own rules for its ANSI code page.
void UpperCase(char* Text, std::size_t Length)
{
    constexpr std::size_t Most = std::size_t{1} << 30;
    for (std::size_t at = 0; at < Length; at += Most) {
        CharUpperBuffA(Text + at, static_cast<DWORD>(std::min(Length - at, Most)));
    }
}

bool IsLeadByte(char Byte)
{
    return IsDBCSLeadByte(static_cast<BYTE>(Byte)) != 0;
}

} // namespace System
