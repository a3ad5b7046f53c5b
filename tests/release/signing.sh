#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A release signed as scripts/release.sh --sign signs it, with a throwaway key in a keyring of the
# test's own: its checksums, which name the tarball's signature too, and its tarball check out with
# gpgv and the public key alone, as a stranger (or uscan) checks them, the key armoured as it is
# published once gpg has taken the armour off; a changed checksum, or another key's signature,
# does not.
#   tests/release/signing.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=tests/release/throwaway-keys.sh
source "$top/tests/release/throwaway-keys.sh"
signer=$(key "Lexivor test release key")
stranger=$(key "Somebody else")

mkdir "$work/dist"
while read -r file; do
    printf '%s\n' "$file" >"$work/dist/$file"
done < <("$top/scripts/release-files.sh" 0 --revision 1)
"$top/scripts/sign-release.sh" "$work/dist" "$signer" >/dev/null
grep -q ' lexivor-0.tar.gz.asc$' "$work/dist/SHA256SUMS" || { echo "FAIL: SHA256SUMS does not name the tarball's signature"; exit 1; }
# The key as it is published, armoured, made binary for gpgv as README says.
gpg --batch --quiet --armor --export "$signer" >"$work/release-key.asc"
gpg --batch --dearmor <"$work/release-key.asc" >"$work/release-key.gpg"
gpgv --keyring "$work/release-key.gpg" "$work/dist/lexivor-0.tar.gz.asc" "$work/dist/lexivor-0.tar.gz" >/dev/null 2>&1 ||
    { echo "FAIL: the tarball's signature does not check out"; exit 1; }

check() {
    gpgv --keyring "$work/release-key.gpg" "$work/dist/SHA256SUMS.asc" "$work/dist/SHA256SUMS" >/dev/null 2>&1
}
check || { echo "FAIL: the signed checksums do not check out"; exit 1; }
(cd "$work/dist" && sha256sum --quiet -c SHA256SUMS) || { echo "FAIL: the checksums themselves"; exit 1; }
echo "signed by $signer: gpgv checks SHA256SUMS.asc with the public key alone"

cp "$work/dist/SHA256SUMS" "$work/SHA256SUMS.signed"
# One hexadecimal digit of the first sum changed, as a forger who swapped the tarball would.
awk 'NR == 1 { $0 = (substr($0, 1, 1) == "0" ? "1" : "0") substr($0, 2) } 1' "$work/SHA256SUMS.signed" \
    >"$work/dist/SHA256SUMS"
if check; then echo "FAIL: a changed checksum still checks out"; exit 1; fi
echo "a changed checksum fails"

cp "$work/SHA256SUMS.signed" "$work/dist/SHA256SUMS"
"$top/scripts/sign-release.sh" "$work/dist" "$stranger" >/dev/null
if check; then echo "FAIL: another key's signature checks out"; exit 1; fi
echo "another key's signature fails"
