#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows edition on Debian 12 or 13: installs what is missing (Debian packages only),
# cross-builds it in Release with MinGW-w64 into build/windows, with its tests, and leaves there
#   lexivor-<version>-win64.zip        Lexivor.exe, words.lst, a text for players, the licences
#   lexivor-<version>-win64-setup.exe  an installer for the current user (NSIS)
# With --32, the 32-bit edition instead, into build/windows32: lexivor-<version>-win32.zip and
# lexivor-<version>-win32-setup.exe.
# scripts/test.sh runs the tests under wine afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=windows edition=win64
if [[ ${1:-} == --32 ]]; then
    preset=windows32 edition=win32
fi
build=build/$preset
scripts/deps.sh windows
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
(cd "$build" && cpack >/dev/null)
version=$(scripts/version.sh)
echo "Made $build/lexivor-$version-$edition.zip and $build/lexivor-$version-$edition-setup.exe"
