// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for loading a word list on Windows: the whole file read with ReadFile into fresh memory,
// a mebibyte at a time, nothing looked at. It prints how long that took, as lexivor_load_time does for a load.
//
//   lexivor_read_floor FILE

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size{};
    if (file == INVALID_HANDLE_VALUE || !GetFileSizeEx(file, &size)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    auto* text = static_cast<char*>(std::malloc(static_cast<std::size_t>(size.QuadPart)));
    LONGLONG done = 0;
    while (done < size.QuadPart) {
        const DWORD want = static_cast<DWORD>(std::min<LONGLONG>(size.QuadPart - done, LONGLONG{1} << 20));
        DWORD got = 0;
        if (!ReadFile(file, text + done, want, &got, nullptr) || got == 0) {
            break;
        }
        done += got;
    }
    CloseHandle(file);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
    std::printf("%.1f ms, %lld bytes\n", took.count(), done);
    std::free(text);
    return 0;
}
