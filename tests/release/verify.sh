#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What scripts/release.sh --verify refuses before it rebuilds anything, each on a dist/ whose files
# all match its SHA256SUMS but one thing: a file changed after its sum was taken; a build record
# that names another commit than the tarball; a tarball that is not `git archive` of its commit (a
# file added). The rebuild and its comparison are proven by CI, on a fresh Debian 12 root.
#   tests/release/verify.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$top" rev-parse HEAD)
name=lexivor-0.0.0.0

# A dist/ as a release makes it, for the parts checked before the rebuild.
make_dist() {
    local dist=$work/$1 tree=$work/tree-$1
    rm -rf "$dist" "$tree"
    mkdir -p "$dist" "$tree"
    git -C "$top" archive --format=tar --prefix="$name/" "$commit" | tar -x -C "$tree"
    [[ -z ${2:-} ]] || echo "$2" >"$tree/$name/extra.txt"
    tar -c -C "$tree" --sort=name "$name" | gzip -9n >"$dist/$name.tar.gz"
    printf 'Format: lexivor-buildinfo 1\nCommit: %s\n' "${3:-$commit}" >"$dist/$name.buildinfo"
    (cd "$dist" && sha256sum "$name.tar.gz" "$name.buildinfo" >SHA256SUMS)
    echo "$dist"
}

refused() {
    local what=$1 dist=$2 expected=$3 output
    if output=$("$top/scripts/release.sh" --verify "$dist" 2>&1); then
        echo "FAIL: $what was verified" >&2
        exit 1
    fi
    grep -q -- "$expected" <<<"$output" || { echo "$output" | tail -n 5; echo "FAIL: $what: not \"$expected\"" >&2; exit 1; }
    echo "refused, as it must be: $what"
}

dist=$(make_dist changed)
echo "another record" >>"$dist/$name.buildinfo"
refused "a file changed after its sum was taken" "$dist" "not those SHA256SUMS names"
refused "a record that names another commit" "$(make_dist other "" "$(printf '%040d' 0)")" \
    "the tarball names commit $commit"
refused "a tarball with a file that is not the commit's" "$(make_dist added "planted")" \
    "the tarball is not git archive of $commit"
