#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the parts with no window (the class library's base and the word supply) for Debian's other
# architectures, with Debian's cross compilers, and runs their tests under qemu-user: the loader's
# tests with every kernel the processor has, the word supply's, and the loader fuzz target's checks
# on its seeds and on changes of them. Installs what is missing (Debian packages only). Each
# architecture builds in build/cross/ARCH; the last line counts the tests ("N passed, N failed").
#   scripts/cross.sh              every architecture below
#   scripts/cross.sh armhf s390x  those alone
#   scripts/cross.sh --build-only ARCH...  builds them and runs nothing (scripts/test.sh runs the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
run=true
[[ ${1:-} == --build-only ]] && { run=false; shift; }

# Debian's name for each architecture, and the GNU triplet of its cross compiler.
declare -A triplets=(
    [arm64]=aarch64-linux-gnu [armel]=arm-linux-gnueabi [armhf]=arm-linux-gnueabihf [i386]=i686-linux-gnu
    [ppc64el]=powerpc64le-linux-gnu [riscv64]=riscv64-linux-gnu [s390x]=s390x-linux-gnu
)
all=(arm64 armel armhf i386 ppc64el riscv64 s390x)
[[ $# -gt 0 ]] || set -- "${all[@]}"
for arch; do
    [[ -n ${triplets[$arch]:-} ]] || { echo "cross: no such architecture $arch (one of ${all[*]})" >&2; exit 2; }
done

wanted=()
for arch; do
    wanted+=("${triplets[$arch]}")
done
scripts/deps.sh cross "${wanted[@]}"
passed=0
failed=0
status=0
for arch; do
    dir=build/cross/$arch log=build/cross-$arch.log
    mkdir -p build
    echo "== $arch (${triplets[$arch]})"
    if ! { cmake --preset cross -B "$dir" -DLEXIVOR_TRIPLET="${triplets[$arch]}" &&
        cmake --build "$dir" -j "$(nproc)"; } >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "cross: $arch did not build (log: $log)" >&2
        status=1
        continue
    fi
    $run || continue
    ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" >"$log" 2>&1 || status=1
    grep -E '\*\*\*|^[0-9]+% tests passed' "$log" || true
    read -r total lost < <(scripts/ctest-counts.sh "$log")
    passed=$((passed + total - lost))
    failed=$((failed + lost))
done
$run && echo "$passed passed, $failed failed"
exit "$status"
