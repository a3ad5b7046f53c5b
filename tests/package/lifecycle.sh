#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package's life on a machine of its own, as a player lives it: install, edit the word
# list, upgrade to a newer version, remove, purge. It installs and removes packages, so it runs in
# a never-used Debian root only (scripts/fresh-debian.sh runs it there, as root), after the test
# command has built the release tree.
#   lifecycle.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
list=/etc/lexivor/words.lst
apt_quietly() { apt-get -qq -y "$@" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get $*"; }; }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/lexivor_*.deb)
version=$(dpkg-deb -f "$deb" Version)
apt_quietly install "$deb"
[[ $(dpkg-query -W -f='${Conffiles}' lexivor) == *"$list "* ]] || fail "$list is no conffile"
cmp "$list" "$source/data/words.lst"
installed=$(dpkg -L lexivor)

# A word longer than any bundled one, so that the game's first word shows whose list it read.
printf 'abcdefghijklmnopqrstu\n' >"$list"

# The same package as a newer version: its bundled list unchanged, so dpkg keeps the player's
# without asking.
dpkg-deb -R "$deb" "$work/newer"
sed -i "s/^Version: .*/Version: $version+1/" "$work/newer/DEBIAN/control"
dpkg-deb -b "$work/newer" "$work/lexivor_newer.deb" >/dev/null
apt_quietly install "$work/lexivor_newer.deb" </dev/null
[[ $(dpkg-query -W -f='${Version}' lexivor) == "$version+1" ]] || fail "not upgraded"
[[ $(cat "$list") == abcdefghijklmnopqrstu ]] || fail "the upgrade lost the edited list"
dbus-run-session -- /usr/bin/python3 "$source/tests/e2e/installed_copy.py" /usr/games/lexivor --word-length 21 \
    >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "the game did not show the edited list's word"; }
echo "   installed, edited $list, upgraded to $version+1: the game read the edited list"

apt_quietly remove lexivor
[[ -f $list && $(cat "$list") == abcdefghijklmnopqrstu ]] || fail "remove took the edited list"
apt_quietly purge lexivor
left=()
while read -r path; do
    [[ -e $path && ! -d $path ]] && left+=("$path")
done <<<"$installed"
[[ ! -e /etc/lexivor && ${#left[@]} -eq 0 ]] || fail "purge left ${left[*]} $(ls -d /etc/lexivor 2>/dev/null)"
[[ -z $(dpkg-query -W -f='${Status}' lexivor 2>/dev/null | grep -v 'not-installed') ]] || fail "still known to dpkg"
echo "   removed: the edited list stayed; purged: nothing of the package is left"
