#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package's upgrade, as a player lives it: with the package installed and its word list
# edited, a newer version of the same package goes over it, and the player's list must stay, and
# be the one the game reads. It installs packages, so it runs in a never-used Debian root only
# (tests/package/readme_install.sh runs it there, as root).
#   lifecycle.sh PACKAGE.deb SOURCE_DIR
set -euo pipefail
deb=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
list=/etc/lexivor/words.lst
edited=$(cat "$list")
version=$(dpkg-deb -f "$deb" Version)

# The same package as a newer version: its bundled list unchanged, so dpkg keeps the player's
# without asking.
dpkg-deb -R "$deb" "$work/newer"
sed -i "s/^Version: .*/Version: $version+1/" "$work/newer/DEBIAN/control"
dpkg-deb -b "$work/newer" "$work/lexivor_newer.deb" >/dev/null
apt-get -qq -y install "$work/lexivor_newer.deb" >"$work/apt.log" 2>&1 </dev/null || { cat "$work/apt.log"; fail "upgrade"; }
[[ $(dpkg-query -W -f='${Version}' lexivor) == "$version+1" ]] || fail "not upgraded"
[[ $(cat "$list") == "$edited" ]] || fail "the upgrade lost the edited list"
PYTHONPATH=$source/tests/lib dbus-run-session -- /usr/bin/python3 "$source/tests/e2e/installed_copy.py" /usr/games/lexivor \
    --word-length "${#edited}" >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "the game did not show the edited list's word"; }
echo "   installed, $list edited, upgraded to $version+1: the edit kept, and the game read it"
