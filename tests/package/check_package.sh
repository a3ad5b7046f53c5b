#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian source package and the package from it (scripts/debian-package.sh) and checks
# their metadata and contents, as lintian judges them too, validates the desktop files, then runs
# the game end to end from a staged `cmake --install` and from the unpacked package.
# tests/package/lifecycle.sh installs, upgrades and purges it.
#   check_package.sh BUILD_DIR SOURCE_DIR VERSION
# VERSION is CMake's project version, which it takes from debian/changelog's newest entry: the
# scripts' version (scripts/version.sh), the package (as its upstream version, and its whole version
# as the changelog's), the manual page and the AppStream release must all carry it.
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

TMPDIR=$work "$source/scripts/debian-package.sh" "$work/package"
deb=$(ls "$work"/package/lexivor_*.deb)
[[ $(basename "$deb") == lexivor_${version}-*_*.deb ]] || fail "package name $(basename "$deb")"
[[ $(dpkg-deb -f "$deb" Version) == "$version"-[0-9]* ]] || fail "version $(dpkg-deb -f "$deb" Version)"
[[ $("$source/scripts/version.sh") == "$version" ]] || fail "scripts/version.sh says $("$source/scripts/version.sh")"
[[ $(dpkg-deb -f "$deb" Version) == "$("$source/scripts/version.sh" --debian)" ]] ||
    fail "the package's version is not scripts/version.sh --debian's $("$source/scripts/version.sh" --debian)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

# Debian's own judge, of the source package and the package, down to its pedantic and
# experimental tags: nothing at all; the tags that cannot be mended are overridden in the packages
# themselves, each with its reason. Debian 12's lintian knows its own policy at the newest, not
# Debian 13's, which the package follows.
suppress=()
grep -q '^12\.' /etc/debian_version && suppress=(--suppress-tags newer-standards-version)
# Lintian leaves its index files in the temporary folder: this test's own.
TMPDIR=$work lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental "${suppress[@]}" \
    "$work"/package/lexivor_*.dsc "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian"; fail "lintian"; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/libexec/lexivor/lexivor "./usr/libexec/lexivor/words.lst -> /etc/lexivor/words.lst" \
    ./etc/lexivor/words.lst "./usr/games/lexivor -> ../libexec/lexivor/lexivor" \
    ./usr/share/applications/org.lexivor.lexivor.desktop \
    ./usr/share/metainfo/org.lexivor.lexivor.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/org.lexivor.lexivor.png \
    ./usr/share/icons/hicolor/32x32/apps/org.lexivor.lexivor.png \
    ./usr/share/icons/hicolor/256x256/apps/org.lexivor.lexivor.png \
    ./usr/share/icons/hicolor/scalable/apps/org.lexivor.lexivor.svg \
    ./usr/share/man/man6/lexivor.6.gz ./usr/share/doc/lexivor/changelog.Debian.gz \
    ./usr/share/doc/lexivor/words.md ./usr/share/lintian/overrides/lexivor; do
    grep -qF -- "$path" <<<"$contents" || fail "package lacks $path"
done
# Debian's machine-readable copyright file, the source package's own (which copyright.py keeps to
# what the REUSE data says): every licence the package's files are under, each with its text or
# where Debian keeps it.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/lexivor/copyright) || fail "package lacks its copyright file"
[[ $copyright == "$(<"$source/debian/copyright")" ]] || fail "the copyright file is not debian/copyright"
[[ $copyright == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"* ]] ||
    fail "copyright file not machine-readable"
for license in GPL-3.0-or-later CC0-1.0 OFL-1.1 LicenseRef-SCOWL; do
    [[ $(grep -c "^License: $license\$" <<<"$copyright") -ge 2 ]] || fail "copyright file lacks $license or its text"
done
[[ $(dpkg-deb -f "$deb" Recommends) == qt6-wayland ]] || fail "Recommends $(dpkg-deb -f "$deb" Recommends)"
# The list players edit is a conffile, which upgrades keep.
[[ $(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles) == /etc/lexivor/words.lst ]] || fail "conffiles"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/lexivor/changelog.Debian.gz | zcat)
[[ $(head -n 1 <<<"$changelog") == "lexivor ($version-"* ]] || fail "the changelog's newest entry is not $version"

dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/org.lexivor.lexivor.desktop"
metainfo="$work/unpacked/usr/share/metainfo/org.lexivor.lexivor.metainfo.xml"
# AppStream 1.0 wants a homepage, and the project has none to give: that one warning is told
# apart from the rest, where the validator knows it (0.16 does not).
homepage=()
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
[[ $(printf '%s\n' 1.0 "$appstream" | sort -V | head -n 1) == 1.0 ]] && homepage=(--override=url-homepage-missing=info)
appstreamcli validate --pedantic --no-net "${homepage[@]}" "$metainfo"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo lacks its project licence"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo's newest release is not $version"
manual="$work/unpacked/usr/share/man/man6/lexivor.6.gz"
zcat "$manual" | grep -q "^\.TH LEXIVOR 6 .* \"Lexivor $version\"" || fail "the manual page is not of $version"
# Its FILES section names both lists a player may edit: the package's, and the one that
# cmake --install puts under its default prefix.
DESTDIR="$work/default" cmake --install "$build" >/dev/null
installed=$(cd "$work/default" && find . -name words.lst | sed 's/^\.//')
[[ -n $installed ]] || fail "cmake --install installed no word list"
files=$(zcat "$manual" | sed -n '/^\.SH FILES/,/^\.SH /p')
for list in /etc/lexivor/words.lst "$installed"; do
    grep -qF "$list" <<<"$files" || fail "the manual page's FILES section does not name $list"
done
! grep -rl 'lexivor\.org' "$work/unpacked" || fail "an invented address is in the package"
# No address is invented for the maintainer either (README, "Debian").
[[ $(dpkg-deb -f "$deb" Maintainer) == "The Lexivor developers <>" ]] || fail "Maintainer $(dpkg-deb -f "$deb" Maintainer)"
cmp "$work/unpacked/etc/lexivor/words.lst" "$source/data/words.lst"
# Unpacked rather than installed, the link would lead to the system's /etc.
ln -sfn "$work/unpacked/etc/lexivor/words.lst" "$work/unpacked/usr/libexec/lexivor/words.lst"

DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
for root in "$work/staged" "$work/unpacked"; do
    echo "running the installed copy in $root"
    dbus-run-session -- /usr/bin/python3 "$source/tests/e2e/installed_copy.py" "$root/usr/games/lexivor"
done
