#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails, naming the files, when a tracked C++ source differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
[[ ${#sources[@]} -eq 0 ]] && exit 0
if ! clang-format --dry-run --Werror "${sources[@]}"; then
    echo "Formatting drifted: run  clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
    exit 1
fi

# The page's scripts and the back end's page code are JavaScript of their own: each must parse.
if command -v node >/dev/null; then
    while read -r script; do
        node --check "$script" || { echo "$script does not parse as JavaScript" >&2; exit 1; }
    done < <(git ls-files '*.js')
fi
