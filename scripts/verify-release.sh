#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks a downloaded release, and fails closed: it exits 0 only when every step below held.
#  1. SHA256SUMS.asc is a good signature of SHA256SUMS by the key given (an exported OpenPGP public
#     key, armoured or binary), checked with gpgv before anything else of DIST is read;
#  2. SHA256SUMS names exactly the files a release holds (scripts/release-files.sh), each once, and
#     DIST holds no other file; every file is the one its sum names, and the source tarball's own
#     signature (lexivor-<version>.tar.gz.asc) is good too;
#  3. the tarball names the commit the build record names and, where the clone this script runs
#     from holds that commit, is exactly `git archive` of it (file for file, the same ones
#     executable);
#  4. every file, rebuilt from the tarball alone in a never-used Debian 12 root by an unprivileged
#     user with no network (scripts/fresh-debian.sh --rebuild), is the same, byte for byte; a
#     difference is shown with diffoscope, and the build records' differences are shown too.
# Everything it runs is the caller's: this script and the ones beside it, and Debian's tools. The
# release's own scripts run only inside that root, and only once the signature has held. From step
# 2 on, it reads only its own copies of the release's files, never DIST again. Without --key it
# makes the checks that run nothing of the release's, says that the release is not authenticated,
# and exits 3; with --no-rebuild it stops before the rebuild and exits 3 too. It exits 1 when a
# check fails, 2 when it is called wrongly. The rebuild needs root (debootstrap and chroot).
#
#   scripts/verify-release.sh DIST [--key KEYFILE] [--no-rebuild]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: $0 DIST [--key KEYFILE] [--no-rebuild]"
dist="" key="" rebuilding=true
while [[ $# -gt 0 ]]; do
    case $1 in
        --key) key=$(realpath "${2:?$usage}"); shift 2 ;;
        --no-rebuild) rebuilding=false; shift ;;
        -*) echo "$usage" >&2; exit 2 ;;
        *) [[ -z $dist ]] || { echo "$usage" >&2; exit 2; }; dist=$(realpath "$1"); shift ;;
    esac
done
[[ -n $dist ]] || { echo "$usage" >&2; exit 2; }
[[ -d $dist && -f $dist/SHA256SUMS && ! -L $dist/SHA256SUMS ]] || { echo "verify: no SHA256SUMS in $dist" >&2; exit 2; }
[[ -z $key || -f $key ]] || { echo "verify: no key file $key" >&2; exit 2; }
export PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8
unset GNUPGHOME
"$here/scripts/deps.sh" reproduce

work=$(mktemp -d /var/tmp/lexivor-verify.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
checked=()
# Only plain files are taken, never what a link points to.
take() {
    [[ -f $dist/$1 && ! -L $dist/$1 ]] || fail "$1 is not a plain file in $dist"
    cp -- "$dist/$1" "$work/dist/$1"
}
mkdir "$work/dist" "$work/gpgv"
take SHA256SUMS

# The key, in gpgv's binary form: an armoured export is taken apart without a keyring.
keyring=$work/key.gpg
signed() {
    local signature=$1 file=$2 status
    # A home of its own, so that no keyring but the one given can vouch for anything.
    status=$(gpgv --homedir "$work/gpgv" --keyring "$keyring" --status-fd 1 "$signature" "$file" 2>"$work/gpgv.log") &&
        grep -q '^\[GNUPG:\] VALIDSIG ' <<<"$status" || return 1
    sed -n 's/^\[GNUPG:\] VALIDSIG \([0-9A-F]*\) .*/\1/p' <<<"$status" | head -n 1
}
if [[ -n $key ]]; then
    echo "== the signature of SHA256SUMS"
    if grep -q -- '-----BEGIN PGP PUBLIC KEY BLOCK-----' "$key"; then
        GNUPGHOME=$work/gnupg gpg --batch --quiet --no-options --dearmor <"$key" >"$keyring" ||
            fail "$key is not an OpenPGP public key"
        rm -rf "$work/gnupg"
    else
        cp -- "$key" "$keyring"
    fi
    take SHA256SUMS.asc
    fingerprint=$(signed "$work/dist/SHA256SUMS.asc" "$work/dist/SHA256SUMS") || {
        tail -n 5 "$work/gpgv.log" >&2
        fail "SHA256SUMS.asc is not a good signature of SHA256SUMS by the key in $key: nothing else was checked"
    }
    echo "   good signature by $fingerprint"
    checked+=("SHA256SUMS is signed by $fingerprint")
fi

echo "== the files SHA256SUMS names"
declare -A named=()
tarball=""
while IFS= read -r line; do
    [[ $line =~ ^[0-9a-f]{64}\ \ ([A-Za-z0-9][A-Za-z0-9._+-]*)$ ]] || fail "SHA256SUMS has a line that is not a plain sum and name: $line"
    file=${BASH_REMATCH[1]}
    [[ -z ${named[$file]:-} ]] || fail "SHA256SUMS names $file twice"
    named[$file]=1
    [[ $file =~ ^lexivor-([0-9]+(\.[0-9]+)*)\.tar\.gz$ ]] && tarball=$file version=${BASH_REMATCH[1]}
done <"$work/dist/SHA256SUMS"
[[ -n $tarball ]] || fail "SHA256SUMS names no source tarball"
# The Debian package's revision, which only its name tells.
revision=""
for file in "${!named[@]}"; do
    [[ $file =~ ^lexivor_${version//./\\.}-([0-9A-Za-z.+~]+)_amd64\.deb$ ]] && revision=${BASH_REMATCH[1]}
done
[[ -n $revision ]] || fail "SHA256SUMS names no Debian package of lexivor $version"
name=${tarball%.tar.gz}
record=$name.buildinfo
options=(--revision "$revision")
# Without a key, a signed release is still checked for its files, the signatures among them.
[[ -z $key && ! -f $dist/SHA256SUMS.asc ]] || options+=(--signed)
[[ -z ${named[$name-windows-signatures.tar]:-} ]] || options+=(--signed-windows)
mapfile -t wanted < <("$here/scripts/release-files.sh" "$version" "${options[@]}")
declare -A want=()
for file in "${wanted[@]}"; do
    want[$file]=1
    [[ -n ${named[$file]:-} ]] || fail "SHA256SUMS does not name $file, which a release holds"
done
for file in "${!named[@]}"; do
    [[ -n ${want[$file]:-} ]] || fail "SHA256SUMS names $file, which is no file of a release"
done
for path in "$dist"/* "$dist"/.[!.]* "$dist"/..?*; do
    [[ -e $path || -L $path ]] || continue
    file=${path##*/}
    [[ -n ${named[$file]:-} || $file == SHA256SUMS || $file == SHA256SUMS.asc ]] ||
        fail "$dist holds $file, which SHA256SUMS does not name"
done
for file in "${wanted[@]}"; do
    take "$file"
done
(cd "$work/dist" && sha256sum --quiet --strict -c SHA256SUMS) || fail "the files are not those SHA256SUMS names"
echo "   ${#wanted[@]} files, each named once, each the one its sum names"
checked+=("the ${#wanted[@]} files a release holds, each the one SHA256SUMS names")
if [[ -n $key ]]; then
    signer=$(signed "$work/dist/$tarball.asc" "$work/dist/$tarball") ||
        fail "$tarball.asc is not a good signature of $tarball by the key in $key"
    [[ $signer == "$fingerprint" ]] || fail "$tarball.asc is signed by $signer, SHA256SUMS by $fingerprint"
    checked+=("$tarball.asc is a good signature of it")
fi

commit=$(sed -n 's/^Commit: //p' "$work/dist/$record")
[[ $commit =~ ^[0-9a-f]{40}$ ]] || fail "the build record names no commit"
mkdir "$work/source"
tar -x -z -C "$work/source" --no-same-owner --no-same-permissions -f "$work/dist/$tarball" ||
    fail "$tarball is no tarball"
source=$work/source/$name
[[ -f $source/.source-commit && ! -L $source/.source-commit ]] || fail "$tarball holds no $name/.source-commit"
[[ $(<"$source/.source-commit") == "$commit" ]] ||
    fail "the tarball names commit $(head -c 40 "$source/.source-commit"), the record $commit"
echo "== the commit: $commit"
if git -C "$here" cat-file -e "$commit^{commit}" 2>/dev/null; then
    mkdir "$work/archive"
    git -C "$here" archive --format=tar "$commit" | tar -x -C "$work/archive"
    # Every path, its kind, and which files may run (git keeps no other mode).
    listing() { (cd "$1" && { find . -printf '%y %P\n'; find . -type f -perm -u=x -printf 'x %P\n'; } | sort); }
    if ! diff -r --no-dereference "$work/archive" "$source" >"$work/tree.diff" ||
        ! diff <(listing "$work/archive") <(listing "$source") >>"$work/tree.diff"; then
        head -n 60 "$work/tree.diff"
        fail "the tarball is not git archive of $commit"
    fi
    echo "   the tarball is git archive of that commit, file for file, the same ones executable"
    checked+=("the tarball is git archive of $commit in $here")
else
    echo "   the tarball was not compared with the repository: no clone holds $commit (not in $here)"
fi
rm -rf "$work/source" "$work/archive"

if [[ -z $key ]]; then
    echo "NOT AUTHENTICATED: no --key, so SHA256SUMS.asc was not checked and nothing was rebuilt." >&2
    echo "Checked only: ${checked[*]/%/;}" >&2
    exit 3
fi
if ! $rebuilding; then
    echo "NOT REBUILT (--no-rebuild): the files were not compared with a rebuild." >&2
    echo "Checked only: ${checked[*]/%/;}" >&2
    exit 3
fi

echo "== rebuilding every file from the tarball alone, in a never-used Debian 12 root"
[[ $(id -u) -eq 0 ]] || fail "the rebuild needs root (debootstrap and chroot): run this as root"
started=$SECONDS
rebuild=(--rebuild "$work/dist/$tarball" "$work/rebuilt")
[[ -z ${named[$name-windows-signatures.tar]:-} ]] || rebuild+=(--windows-signatures "$work/dist/$name-windows-signatures.tar")
"$here/scripts/fresh-debian.sh" bookworm "${rebuild[@]}" >"$work/rebuild.log" 2>&1 ||
    { tail -n 40 "$work/rebuild.log"; fail "the rebuild failed"; }
echo "   $((SECONDS - started)) s"
"$here/scripts/compare-release.sh" "$work/dist" "$work/rebuilt" "$record" "${wanted[@]}" ||
    fail "the rebuilt files differ"
checked+=("every file but the record and the signatures rebuilt the same from the tarball, in a never-used Debian 12 root")
echo "== verified: ${checked[*]/%/;}"
