#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, checks the formatting and the licence notes, then builds and runs
# every test twice: as released, and with AddressSanitizer and UndefinedBehaviorSanitizer. Then it
# builds the Windows edition, 64-bit and 32-bit, and their packages and runs their tests under wine,
# builds the web edition and runs its tests in Chromium (headless, and headed under Orca) and in
# Firefox ESR, builds the parts with no window
# for a 32-bit ARM (armhf) and a big-endian (s390x) Debian and runs their tests under qemu-user, and
# last it fuzzes the loader, and the word list with the rules, for a short while with clang's
# libFuzzer. Benchmarks are built, not run. Builds speak only when they fail; every test is listed as
# it ends, and the last line counts them all ("N passed, N failed"), which build/test-counts keeps
# too.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
passed=0
failed=0
ran=()
stage=""
summary() {
    local status=$?
    [[ ${#ran[@]} -eq 0 ]] || echo "== ran: ${ran[*]}"
    if [[ $status -ne 0 && -n $stage ]]; then
        echo "== stopped: $stage failed"
    fi
    mkdir -p build
    echo "$passed $failed" >build/test-counts
    echo "$passed passed, $failed failed"
}
trap summary EXIT

# A build's many lines go to a log, shown only if it fails.
build() {
    local log=build/$1.log
    shift
    mkdir -p build
    "$@" >"$log" 2>&1 || { tail -n 60 "$log"; return 1; }
}

# Runs one tree's tests and counts them from ctest's own last words.
tests() {
    local name=$1 dir=$2
    local log=build/$name-tests.log status=0
    stage="$name tests"
    echo "== $name tests"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" | tee "$log" | grep -v '^ *Start ' || status=$?
    local total lost
    read -r total lost < <(scripts/ctest-counts.sh "$log")
    passed=$((passed + total - lost))
    failed=$((failed + lost))
    ran+=("$name $total")
    return "$status"
}

stage="installing"
scripts/deps.sh test
stage="formatting"
scripts/check-format.sh
stage="licence notes"
# Every file says who holds its copyright and under which licence. Debian 13's reuse warns, on its
# error stream, that .reuse/dep5 is to give way to REUSE.toml, which Debian 12's cannot read:
# nothing to act on, so that stream is shown only when the check fails.
reuse lint --quiet 2>/dev/null || { reuse lint 2>&1 | tail -n 20; exit 1; }

# Each build is a preset of CMakePresets.json, in the folder build/<preset> unless it says otherwise.
for variant in release asan; do
    stage="$variant build"
    echo "== $variant build"
    cmake --preset "$variant" >/dev/null
    build "$variant-build" cmake --build --preset "$variant" -j "$jobs"
    tests "$variant" "build/$variant"
done

stage="windows build"
echo "== windows build"
build windows-build scripts/windows.sh
tests windows build/windows

stage="windows32 build"
echo "== windows32 build"
build windows32-build scripts/windows.sh --32
tests windows32 build/windows32

stage="web build"
echo "== web build"
cmake --preset web-tests >/dev/null
build web-build cmake --build --preset web-tests -j "$jobs"
tests web build/web-tests

stage="cross build"
echo "== cross build"
build cross-build scripts/cross.sh --build-only armhf s390x
tests armhf build/cross/armhf
tests s390x build/cross/s390x

stage="fuzz build"
echo "== fuzz build"
cmake --preset fuzz >/dev/null
build fuzz-build cmake --build --preset fuzz -j "$jobs"
tests fuzz build/fuzz
stage=""
