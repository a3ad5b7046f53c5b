#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every test twice: as
# released, and with AddressSanitizer and UndefinedBehaviorSanitizer. Benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
scripts/check-format.sh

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
