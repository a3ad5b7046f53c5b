#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compares a release's files with those a rebuild made, byte for byte, as the verifier does: each
# FILE but the build record and the signatures must be in REBUILT and the same, and REBUILT may
# hold no file of a release that FILE does not name; a difference is shown with diffoscope. The
# records' differences (what each build was made with) are shown, and are no failure: the
# signature vouches for the record. Exits 0 only when every file is the same.
#   scripts/compare-release.sh RELEASED REBUILT RECORD FILE...
set -euo pipefail
released=${1:?usage: $0 RELEASED REBUILT RECORD FILE...}
rebuilt=${2:?usage: $0 RELEASED REBUILT RECORD FILE...}
record=${3:?usage: $0 RELEASED REBUILT RECORD FILE...}
shift 3
differ=0
declare -A named=()
for file; do
    named[$file]=1
    case $file in "$record" | *.asc) continue ;; esac
    if [[ ! -f $rebuilt/$file ]]; then
        echo "== $file was not rebuilt"
        differ=1
    elif cmp -s "$released/$file" "$rebuilt/$file"; then
        echo "   same: $file"
    else
        echo "== $file differs from the rebuilt one:"
        diffoscope --no-progress --text - "$released/$file" "$rebuilt/$file" | head -n 300 || true
        differ=1
    fi
done
for path in "$rebuilt"/*; do
    file=${path##*/}
    [[ -e $path && -z ${named[$file]:-} && $file != SHA256SUMS ]] || continue
    echo "== the rebuild made $file, which the release does not hold"
    differ=1
done
if ! cmp -s "$released/$record" "$rebuilt/$record" 2>/dev/null; then
    echo "== the build records differ (what each build was made with):"
    diff -u "$released/$record" "$rebuilt/$record" | tail -n +3 | grep '^[-+]' | head -n 60 || true
fi
exit "$differ"
