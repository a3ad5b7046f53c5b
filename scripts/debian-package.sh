#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source package and the binary package from it, as Debian builds it: the
# release's source tarball, byte for byte, is the .orig, debian/ comes from inside it, and
# dpkg-buildpackage does the rest (debian/rules). Leaves in OUT the source package (.dsc,
# .orig.tar.gz, .debian.tar.xz), lexivor_VERSION_ARCH.deb with its debug symbols' package, the
# .buildinfo and .changes, and the build's log.
#
#   scripts/debian-package.sh [--check] OUT [TARBALL]
#
# Without TARBALL the .orig is made from this tree, as it is (build/, dist/, .git and what else
# .gitignore names left out).
# Without --check no test runs (the release's way: scripts/test.sh runs them); with it, the
# build's own tests run as Debian's build daemons run them (dh_auto_test).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=false
if [[ ${1:-} == --check ]]; then
    check=true
    shift
fi
[[ $# -ge 1 && $# -le 2 ]] || { echo "usage: $0 [--check] OUT [TARBALL]" >&2; exit 2; }
mkdir -p "$1"
out=$(realpath "$1")
tarball=${2:+$(realpath "$2")}
# dpkg-buildpackage asks for build-essential by name, whatever compiler is there.
for package in dpkg-dev debhelper build-essential; do
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
        { echo "$0: needs the Debian package $package (scripts/deps.sh package installs it)" >&2; exit 2; }
done

version=$("$top/scripts/version.sh" --debian)
upstream=${version%-*}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/lexivor-debian.XXXXXX")
trap 'rm -rf "$work"' EXIT
orig=$work/lexivor_$upstream.orig.tar.gz
if [[ -n $tarball ]]; then
    cp "$tarball" "$orig"
else
    # What .gitignore leaves out stays out: Python's bytecode, which the tests leave beside
    # their scripts as they run, above all.
    tar -c -C "$top" --exclude=./build --exclude='./build-*' --exclude=./dist --exclude=./.git \
        --exclude='./obj-*' --exclude=./.cache --exclude=__pycache__ --transform="s,^\.,lexivor-$upstream," . |
        gzip -n >"$orig"
fi
tar -x -C "$work" -f "$orig"
[[ -f $work/lexivor-$upstream/debian/changelog ]] ||
    { echo "$0: the tarball holds no lexivor-$upstream/debian/" >&2; exit 1; }

# The caller's options would change what is built (noopt, say): the build sets its own.
options="parallel=$(nproc)"
profiles=()
$check || { options="nocheck $options"; profiles=(-Pnocheck); }
log=$out/lexivor-build.log
(cd "$work/lexivor-$upstream" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc "${profiles[@]}") >"$log" 2>&1 ||
    { tail -n 60 "$log"; echo "$0: dpkg-buildpackage failed (log: $log)" >&2; exit 1; }
(cd "$work" && cp lexivor_"$upstream".orig.tar.gz lexivor_"$version".dsc lexivor_"$version".debian.tar.xz \
    lexivor*_"$version"_*.deb lexivor_"$version"_*.buildinfo lexivor_"$version"_*.changes "$out/")
