#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What scripts/release.sh --verify refuses before it rebuilds anything, each on a dist/ signed with
# a throwaway key as a release is signed, with one thing changed: a signature by another key or
# broken, no key at all, a file SHA256SUMS does not name or a name it lacks, a file changed after
# its sum was taken, a build record rewritten, a record that names another commit, a tarball that
# is not `git archive` of its commit (a file added, a program no longer executable, scripts that
# always say yes), a tarball signed by another key. The untouched release passes every check up to
# the rebuild, with the key armoured or not. The rebuild itself is proven by CI; its comparison is
# proven here: a rebuilt file that differs, one missing and one more fail it, another record does
# not.
#   tests/release/verify.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/release/throwaway-keys.sh
source "$top/tests/release/throwaway-keys.sh"
commit=$(git -C "$top" rev-parse HEAD)
version=0.0.0.0
name=lexivor-$version
signer=$(key "Lexivor test release key")
stranger=$(key "Somebody else")
gpg --batch --quiet --armor --export "$signer" >"$work/key.asc"
gpg --batch --quiet --export "$signer" >"$work/key.gpg"

detach() { gpg --batch --yes --quiet --local-user "${2:-$signer}" --armor --detach-sign --output "$1.asc" "$1"; }
# SHA256SUMS again, of what the dist/ now holds of a release's files, and signed.
resum() {
    local dist=$1
    mapfile -t files < <("$top/scripts/release-files.sh" "$version" --revision 1 --signed)
    (cd "$dist" && for file in "${files[@]}"; do [[ ! -f $file ]] || sha256sum -- "$file"; done >SHA256SUMS)
    detach "$dist/SHA256SUMS"
}
# A dist/ as a signed release makes it, for the parts checked before the rebuild: the tarball is
# `git archive` of HEAD, changed by the second argument's commands (run in the unpacked tree).
make_dist() {
    local dist=$work/$1 tree=$work/tree-$1 file
    rm -rf "$dist" "$tree"
    mkdir -p "$dist" "$tree"
    git -C "$top" archive --format=tar --prefix="$name/" "$commit" | tar -x -C "$tree"
    echo "$commit" >"$tree/$name/.source-commit"
    (cd "$tree/$name" && eval "${2:-true}")
    tar -c -C "$tree" --sort=name "$name" | gzip -9n >"$dist/$name.tar.gz"
    detach "$dist/$name.tar.gz"
    printf 'Format: lexivor-buildinfo 1\nCommit: %s\n' "${3:-$commit}" >"$dist/$name.buildinfo"
    while read -r file; do
        [[ -f $dist/$file ]] || echo "$file" >"$dist/$file"
    done < <("$top/scripts/release-files.sh" "$version" --revision 1 --signed)
    resum "$dist"
    echo "$dist"
}

# Each case: what it is, the status and the words the verifier must answer with, the key file
# given ("-" for none), and the dist/.
verifies() {
    local what=$1 status=$2 expected=$3 keyfile=$4 dist=$5 output got=0
    local options=(--no-rebuild)
    [[ $keyfile == - ]] || options+=(--key "$keyfile")
    output=$("$top/scripts/release.sh" --verify "$dist" "${options[@]}" 2>&1) || got=$?
    if [[ $got -ne $status ]] || ! grep -q -- "$expected" <<<"$output"; then
        echo "$output" | tail -n 8
        echo "FAIL: $what: exit $got, not $status with \"$expected\"" >&2
        exit 1
    fi
    echo "as it must: $what (exit $status)"
}

good=$(make_dist good)
verifies "a good release, its key armoured" 3 "good signature by $signer" "$work/key.asc" "$good"
verifies "a good release, its key binary" 3 "NOT REBUILT" "$work/key.gpg" "$good"
verifies "a good release, no key given" 3 "NOT AUTHENTICATED" - "$good"

dist=$(make_dist stranger)
detach "$dist/SHA256SUMS" "$stranger"
verifies "SHA256SUMS signed by another key" 1 "not a good signature of SHA256SUMS" "$work/key.asc" "$dist"

dist=$(make_dist corrupt)
sed -i '3s/./\x00/; 3y/ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/BCDEFGHIJKLMNOPQRSTUVWXYZAbcdefghijklmnopqrstuvwxyza/' \
    "$dist/SHA256SUMS.asc"
verifies "a corrupted signature" 1 "not a good signature of SHA256SUMS" "$work/key.asc" "$dist"

dist=$(make_dist record)
echo "Installed-Build-Depends: nothing" >>"$dist/$name.buildinfo"
(cd "$dist" && sed -i "/ $name.buildinfo\$/d" SHA256SUMS && sha256sum "$name.buildinfo" >>SHA256SUMS)
verifies "a build record rewritten, its sum too, not signed again" 1 "not a good signature of SHA256SUMS" \
    "$work/key.asc" "$dist"

dist=$(make_dist missing)
sed -i "/ lexivor_${version}-1_amd64.deb\$/d" "$dist/SHA256SUMS"
detach "$dist/SHA256SUMS"
verifies "SHA256SUMS without the package's line" 1 "names no Debian package of lexivor $version" "$work/key.asc" "$dist"

dist=$(make_dist extra)
echo planted >"$dist/version.dll"
verifies "a file SHA256SUMS does not name" 1 "holds version.dll, which SHA256SUMS does not name" "$work/key.asc" "$dist"

dist=$(make_dist changed)
echo "another package" >"$dist/lexivor_${version}-1_amd64.deb"
verifies "a file changed after its sum was taken" 1 "not those SHA256SUMS names" "$work/key.asc" "$dist"

verifies "a record that names another commit" 1 "the tarball names commit $commit" "$work/key.asc" \
    "$(make_dist other "" "$(printf '%040d' 0)")"
verifies "a tarball with a file that is not the commit's" 1 "the tarball is not git archive of $commit" \
    "$work/key.asc" "$(make_dist added "echo planted >extra.txt")"
verifies "a tarball whose program is no longer executable" 1 "the tarball is not git archive of $commit" \
    "$work/key.asc" "$(make_dist mode "chmod -x scripts/play.sh")"
yes="printf '#!/bin/sh\\ntouch $work/ran; exit 0\\n' | tee scripts/verify-release.sh scripts/release.sh >/dev/null"
verifies "a tarball whose scripts always say yes" 1 "the tarball is not git archive of $commit" \
    "$work/key.asc" "$(make_dist yes "$yes")"
[[ ! -e $work/ran ]] || { echo "FAIL: the verifier ran the tarball's own scripts" >&2; exit 1; }

dist=$(make_dist tarball)
detach "$dist/$name.tar.gz" "$stranger"
resum "$dist"
verifies "a tarball signed by another key" 1 "$name.tar.gz.asc is not a good signature" "$work/key.asc" "$dist"

# The rebuild's comparison, on a release and a rebuild of it that differ in one thing each: only a
# different build record (what a build on another machine gives) passes.
compares() {
    local what=$1 status=$2 expected=$3 output got=0
    mapfile -t files < <("$top/scripts/release-files.sh" "$version" --revision 1 --signed)
    output=$("$top/scripts/compare-release.sh" "$good" "$work/rebuilt" "$name.buildinfo" "${files[@]}" 2>&1) || got=$?
    if [[ $got -ne $status ]] || ! grep -q -- "$expected" <<<"$output"; then
        echo "$output" | tail -n 8
        echo "FAIL: $what: exit $got, not $status with \"$expected\"" >&2
        exit 1
    fi
    echo "as it must: $what (exit $status)"
}
rebuilt() {
    rm -rf "$work/rebuilt"
    cp -r "$good" "$work/rebuilt"
    rm "$work/rebuilt"/*.asc
    (cd "$work/rebuilt" && eval "$1")
}
rebuilt "echo 'Installed-Build-Depends: others' >>$name.buildinfo"
compares "a rebuild with another record" 0 "the build records differ"
rebuilt "echo forged >>$name-web.zip"
compares "a rebuild whose web zip differs" 1 "$name-web.zip differs from the rebuilt one"
rebuilt "rm $name-win64-setup.exe"
compares "a rebuild without the installer" 1 "$name-win64-setup.exe was not rebuilt"
rebuilt "echo more >$name-arm64.zip"
compares "a rebuild that made a file the release does not hold" 1 "$name-arm64.zip, which the release does not hold"
