#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Proves that a release is the same whoever makes it: runs scripts/release.sh in two fresh clones
# of HEAD, a full one and a shallow one, at different paths (the second on a tmpfs where there is
# one, so that folders list their files in another order too), with different umasks, time zones
# and locales, and fails on any difference, naming the files that differ and showing how, with
# diffoscope. The first build's dist/ is kept in build/release-dist/ for what comes after.
#   tests/release/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
scripts/deps.sh reproduce

first=$(mktemp -d /var/tmp/lexivor-release.XXXXXX)
other=/dev/shm
[[ -w $other && $(stat -f -c %T "$other") == tmpfs ]] || other=/var/tmp
second=$(mktemp -d "$other/lexivor-release-elsewhere.XXXXXX")
trap 'rm -rf "$first" "$second"' EXIT

commit=$(git rev-parse HEAD)
git clone --quiet --no-local . "$first/lexivor"
git clone --quiet --depth 1 "file://$top" "$second/a/longer/path/to/lexivor"
for clone in "$first/lexivor" "$second/a/longer/path/to/lexivor"; do
    git -C "$clone" checkout --quiet "$commit"
done

echo "== release in $first/lexivor"
started=$SECONDS
(cd "$first/lexivor" && umask 022 && TZ=UTC LANG=C.UTF-8 scripts/release.sh >release.log 2>&1) ||
    { tail -n 40 "$first/lexivor/release.log"; exit 1; }
echo "   $((SECONDS - started)) s"
echo "== release in $second/a/longer/path/to/lexivor (shallow), umask 077, TZ Pacific/Kiritimati, LANG de_DE"
started=$SECONDS
(cd "$second/a/longer/path/to/lexivor" && umask 077 && TZ=Pacific/Kiritimati LANG=de_DE.UTF-8 LC_ALL= \
    scripts/release.sh >release.log 2>&1) || { tail -n 40 "$second/a/longer/path/to/lexivor/release.log"; exit 1; }
echo "   $((SECONDS - started)) s"

a=$first/lexivor/dist
b=$second/a/longer/path/to/lexivor/dist
paste -d ' ' <(awk '{ print $1 }' "$a/SHA256SUMS") <(cat "$b/SHA256SUMS")
differ=()
for file in $(cd "$a" && ls) $(cd "$b" && ls); do
    cmp -s "$a/$file" "$b/$file" || differ+=("$file")
done
mkdir -p build
rm -rf build/release-dist
cp -r "$a" build/release-dist
if [[ ${#differ[@]} -ne 0 ]]; then
    for file in $(printf '%s\n' "${differ[@]}" | sort -u); do
        echo "== $file differs between the two builds:"
        diffoscope --no-progress --text - "$a/$file" "$b/$file" | head -n 300 || true
    done
    echo "FAIL: the two releases differ" >&2
    exit 1
fi
echo "== both releases are the same, byte for byte; dist/ kept in build/release-dist"
