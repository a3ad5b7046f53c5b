#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The release's small rules, on fixtures: which installed packages are not Debian's
# (scripts/not-debian.sh, with apt-cache and dpkg-query answering as a machine would: a nodejs
# newer than the archive's is named, Debian's own and an older one are not), and the build record's
# newest changelog date (scripts/build-record.py), whatever the entries' time zones.
#   tests/release/rules.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# What the archive offers, and what is installed: package, version.
mkdir "$work/bin"
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
[ "$1" = madison ] || exit 1
shift
for package; do grep "^$package " "$ARCHIVE" | while read -r name version; do
    echo "$name | $version | http://deb.debian.org/debian bookworm/main amd64 Packages"; done; done
STUB
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
shift 2
for package; do grep "^$package " "$INSTALLED" | sed 's/$/ installed/'; done
STUB
chmod +x "$work/bin/apt-cache" "$work/bin/dpkg-query"
printf '%s\n' "nodejs 18.20.4+dfsg-1~deb12u1" "nodejs 18.19.0+dfsg-6~deb12u2" "cmake 3.25.1-1" "gzip 1.12-1" \
    "osslsigncode 2.5-4" "tar 1.34+dfsg-1.2+deb12u1" >"$work/archive"
# Each case: a package, the version installed, and whether it must be named.
cases=(
    "nodejs 20.20.2-1nodesource1 named"
    "nodejs 18.20.4+dfsg-1~deb12u1 not"
    "nodejs 18.19.0+dfsg-6~deb12u2 not"
    "osslsigncode 2.9-1~bpo12+1 named"
    "cmake 1:3.25.1-1 named"
    "gzip 1.12-1 not"
    "tar 1.34+dfsg-1.2+deb12u1+local1 named"
    "mystery 1.0 named"
)
for case in "${cases[@]}"; do
    read -r package version verdict <<<"$case"
    echo "$package $version" >"$work/installed"
    got=$(PATH=$work/bin:$PATH ARCHIVE=$work/archive INSTALLED=$work/installed "$top/scripts/not-debian.sh" "$package")
    if [[ $verdict == named ]]; then
        [[ $got == "$package $version "* ]] || fail "$package $version is not Debian's, and was not named (\"$got\")"
    else
        [[ -z $got ]] || fail "$package $version is Debian's, and was named: $got"
    fi
done
echo "not-debian.sh: ${#cases[@]} cases, each named or not as it must be"

# Three packages' changelogs: the newest entry is the second's, though another's reads later in
# its own time zone; the third's first entry is not its newest line.
changelog() {
    mkdir -p "$work/doc/$1"
    printf '%s (1) unstable; urgency=medium\n\n  * A change.\n\n -- A Maintainer <a@example.org>  %s\n' "$1" "$2" |
        gzip -9n >"$work/doc/$1/changelog.Debian.gz"
}
changelog alpha "Mon, 02 Dec 2024 23:30:00 -0500"
changelog beta "Tue, 03 Dec 2024 06:00:00 +0100"
changelog gamma "Sun, 01 Dec 2024 12:00:00 +0000"
newest=$(/usr/bin/python3 -I -B -c '
import runpy, sys
record = runpy.run_path(sys.argv[1])
newest = record["newest_changelog"](["alpha", "beta", "gamma", "absent"], sys.argv[2])
print(f"{newest:%Y-%m-%dT%H:%M:%SZ}")
' "$top/scripts/build-record.py" "$work/doc")
[[ $newest == 2024-12-03T05:00:00Z ]] || fail "the newest changelog date is $newest, not 2024-12-03T05:00:00Z"
echo "build-record.py: the newest changelog date is the newest entry's, in UTC"
