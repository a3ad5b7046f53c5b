#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs a release's checksums with OpenPGP: DIST/SHA256SUMS.asc, an ASCII-armoured detached
# signature of DIST/SHA256SUMS by KEYID, a key in the caller's GnuPG keyring (GNUPGHOME). Whoever
# has the project's public key checks it with
#   gpgv --keyring ./lexivor-release-key.gpg SHA256SUMS.asc SHA256SUMS
# and then the files with sha256sum -c. scripts/release.sh --sign KEYID runs this.
#   scripts/sign-release.sh DIST KEYID
set -euo pipefail
dist=${1:?usage: $0 DIST KEYID}
key=${2:?usage: $0 DIST KEYID}
[[ -f $dist/SHA256SUMS ]] || { echo "$0: no $dist/SHA256SUMS to sign" >&2; exit 2; }
gpg --batch --yes --quiet --local-user "$key" --armor --detach-sign --output "$dist/SHA256SUMS.asc" "$dist/SHA256SUMS"
echo "== signed by $(gpg --batch --quiet --with-colons --fingerprint "$key" | awk -F: '$1 == "fpr" { print $10; exit }'): $dist/SHA256SUMS.asc"
