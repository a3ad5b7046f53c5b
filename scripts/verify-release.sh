#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks a release as a stranger would, from its dist/ folder alone: that its files are those its
# SHA256SUMS names; that the source tarball names the commit its build record names and, where a
# clone of this repository holding that commit is at hand (the folder this script runs from), that
# the tarball is exactly `git archive` of that commit; then rebuilds every file from the tarball
# alone, with the tarball's own scripts/release.sh, and compares them byte for byte, showing
# diffoscope's report on a difference, and the build records' differences (the packages each build
# used). It exits 0 only when every file is the same. scripts/release.sh --verify DIST runs it.
# The signature, SHA256SUMS.asc, is checked with gpgv and the project's key (README, "Releases").
#
#   scripts/verify-release.sh DIST
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath "${1:?usage: $0 DIST}")
[[ -f $dist/SHA256SUMS ]] || { echo "verify: no SHA256SUMS in $dist" >&2; exit 2; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin
"$here/scripts/deps.sh" reproduce

echo "== the files SHA256SUMS names"
(cd "$dist" && sha256sum --strict -c SHA256SUMS) || { echo "FAIL: the files are not those SHA256SUMS names" >&2; exit 1; }
tarball=$(awk '$2 ~ /^lexivor-[0-9.]+\.tar\.gz$/ { print $2 }' "$dist/SHA256SUMS")
record=$(awk '$2 ~ /\.buildinfo$/ { print $2 }' "$dist/SHA256SUMS")
[[ -n $tarball && -n $record ]] || { echo "FAIL: SHA256SUMS names no source tarball or no build record" >&2; exit 1; }
name=${tarball%.tar.gz}
commit=$(sed -n 's/^Commit: //p' "$dist/$record")
[[ $commit =~ ^[0-9a-f]{40}$ ]] || { echo "FAIL: the build record names no commit" >&2; exit 1; }

work=$(mktemp -d /var/tmp/lexivor-verify.XXXXXX)
trap 'rm -rf "$work"' EXIT
tar -x -C "$work" -f "$dist/$tarball"
source=$work/$name
[[ $(<"$source/.source-commit") == "$commit" ]] ||
    { echo "FAIL: the tarball names commit $(<"$source/.source-commit"), the record $commit" >&2; exit 1; }
echo "== the commit: $commit"
if git -C "$here" cat-file -e "$commit^{commit}" 2>/dev/null; then
    mkdir "$work/archive"
    git -C "$here" archive --format=tar "$commit" | tar -x -C "$work/archive"
    # Every path, its kind, and which files may run (git keeps no other mode).
    listing() { (cd "$1" && { find . -printf '%y %P\n'; find . -type f -perm -u=x -printf 'x %P\n'; } | sort); }
    if ! diff -r "$work/archive" "$source" >"$work/tree.diff" ||
        ! diff <(listing "$work/archive") <(listing "$source") >>"$work/tree.diff"; then
        head -n 60 "$work/tree.diff"
        echo "FAIL: the tarball is not git archive of $commit" >&2
        exit 1
    fi
    echo "   the tarball is git archive of that commit, file for file, the same ones executable"
else
    echo "   no clone holding that commit at hand: the tarball is not compared with the repository"
fi

echo "== rebuilding every file from the tarball alone"
started=$SECONDS
(cd "$source" && scripts/release.sh >"$work/release.log" 2>&1) || { tail -n 40 "$work/release.log"; exit 1; }
echo "   $((SECONDS - started)) s"
differ=0
while read -r _ file; do
    [[ $file == "$record" ]] && continue
    if cmp -s "$dist/$file" "$source/dist/$file"; then
        echo "   same: $file"
    else
        echo "== $file differs from the rebuilt one:"
        diffoscope --no-progress --text - "$dist/$file" "$source/dist/$file" | head -n 300 || true
        differ=1
    fi
done <"$dist/SHA256SUMS"
if ! cmp -s "$dist/$record" "$source/dist/$record"; then
    echo "== the build records differ (what each build was made with):"
    diff -u "$dist/$record" "$source/dist/$record" | tail -n +3 | grep '^[-+]' | head -n 60 || true
fi
if [[ $differ -ne 0 ]]; then
    echo "FAIL: the rebuilt files differ" >&2
    exit 1
fi
echo "== every file is the same, rebuilt from the tarball of $commit"
