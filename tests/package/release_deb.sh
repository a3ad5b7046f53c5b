#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A released package as a player gets it, on a machine other than the one that made it: installed
# with apt, the game started from the menu's command and its window seen, then purged. It installs
# and removes packages, so scripts/fresh-debian.sh runs it in a never-used Debian root only.
#   release_deb.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive
apt-get -qq -y install "$deb" >"$log" 2>&1 || { cat "$log"; fail "apt-get install $deb"; }
PYTHONPATH=tests/lib dbus-run-session -- /usr/bin/python3 tests/e2e/installed_copy.py /usr/games/lexivor >"$log" 2>&1 ||
    { cat "$log"; fail "the released game did not start"; }
apt-get -qq -y purge lexivor >"$log" 2>&1 || { cat "$log"; fail "apt-get purge lexivor"; }
echo "   $(basename "$deb") installed with apt, started from /usr/games/lexivor, purged"
