# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the release tests: a folder of the test's own ($work), with a GnuPG home in it that no
# other keyring reaches, both gone when the test ends, and key NAME, which makes a throwaway signing
# key there and prints its fingerprint.
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
finish() {
    gpgconf --kill all 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
mkdir -m 700 "$GNUPGHOME"

key() {
    gpg --batch --quiet --passphrase '' --quick-gen-key "$1 <release@lexivor.invalid>" ed25519 sign never 2>/dev/null
    gpg --batch --quiet --with-colons --list-keys "$1" | awk -F: '$1 == "fpr" { print $10; exit }'
}
