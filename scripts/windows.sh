#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows edition on Debian 12 or 13: installs what is missing (Debian packages only),
# cross-builds it in Release with MinGW-w64 into build/windows, with its tests, and leaves there
#   lexivor-<version>-win64.zip        Lexivor.exe, words.lst, a text for players, the licences
#   lexivor-<version>-win64-setup.exe  an installer for the current user (NSIS)
# scripts/test.sh runs the tests under wine afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh windows
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/windows/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/windows -j "$(nproc)"
(cd build/windows && cpack >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
echo "Made build/windows/lexivor-$version-win64.zip and build/windows/lexivor-$version-win64-setup.exe"
