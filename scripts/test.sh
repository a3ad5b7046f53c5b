#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, checks the formatting and the licence notes, then builds and runs
# every test twice: as released, and with AddressSanitizer and UndefinedBehaviorSanitizer. Then it
# builds the Windows edition and its packages and runs its tests under wine, and last it fuzzes
# the word list and the rules for a short while with clang's libFuzzer. Benchmarks are built, not
# run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
scripts/check-format.sh
# Every file says who holds its copyright and under which licence.
reuse lint --quiet || { reuse lint | tail -n 20; exit 1; }

jobs=$(nproc)
for variant in release asan; do
    sanitize=OFF
    [[ $variant == asan ]] && sanitize=ON
    echo "== $variant build"
    cmake -S . -B "build/$variant" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIVOR_SANITIZE=$sanitize >/dev/null
    cmake --build "build/$variant" -j "$jobs"
    echo "== $variant tests"
    ctest --test-dir "build/$variant" --output-on-failure -j "$jobs"
done

echo "== windows build"
scripts/windows.sh
echo "== windows tests, under wine"
ctest --test-dir build/windows --output-on-failure -j "$jobs"

echo "== fuzz build"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIVOR_TESTS=OFF \
    -DLEXIVOR_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target lexivor_words_fuzz
echo "== fuzzing"
ctest --test-dir build/fuzz --output-on-failure
