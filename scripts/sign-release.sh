#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs a release with OpenPGP, by KEYID, a key in the caller's GnuPG keyring (GNUPGHOME): the
# source tarball, as Debian's uscan checks a download (DIST/lexivor-<version>.tar.gz.asc), then the
# checksums of every file, that signature included (DIST/SHA256SUMS, written again, and
# DIST/SHA256SUMS.asc); each signature detached and ASCII-armoured. Whoever has the project's
# public key checks a release with scripts/release.sh --verify DIST --key KEYFILE, or by hand with
# gpgv (README, "Releases"). scripts/release.sh --sign KEYID runs this.
#   scripts/sign-release.sh DIST KEYID
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=${1:?usage: $0 DIST KEYID}
key=${2:?usage: $0 DIST KEYID}
tarballs=("$dist"/lexivor-*.tar.gz)
[[ ${#tarballs[@]} -eq 1 && -f ${tarballs[0]} ]] || { echo "$0: not one source tarball in $dist" >&2; exit 2; }
name=${tarballs[0]##*/}
name=${name%.tar.gz}
version=${name#lexivor-}
detach() { gpg --batch --yes --quiet --local-user "$key" --armor --detach-sign --output "$1.asc" "$1"; }
detach "$dist/$name.tar.gz"
debs=("$dist"/lexivor_"$version"-*_amd64.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "$0: not one Debian package of $version in $dist" >&2; exit 2; }
revision=${debs[0]##*/lexivor_"$version"-}
options=(--signed --revision "${revision%_amd64.deb}")
[[ ! -f $dist/$name-windows-signatures.tar ]] || options+=(--signed-windows)
mapfile -t files < <("$here/release-files.sh" "$version" "${options[@]}")
(cd "$dist" && sha256sum -- "${files[@]}" >SHA256SUMS)
detach "$dist/SHA256SUMS"
echo "== signed by $(gpg --batch --quiet --with-colons --fingerprint "$key" | awk -F: '$1 == "fpr" { print $10; exit }'):" \
    "$dist/$name.tar.gz.asc, $dist/SHA256SUMS.asc"
