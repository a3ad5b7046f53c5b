#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's "Installing", followed as it is written (as root, so without sudo), on a machine
# of its own: the cmake route and its uninstall target, then the package route, whose package
# then lives through an edited word list, an upgrade, remove and purge (lifecycle.sh). It installs
# and removes, so scripts/fresh-debian.sh runs it in a never-used root only.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "FAIL: $*" >&2; exit 1; }
quietly() {
    local log
    log=$(mktemp)
    "$@" >"$log" 2>&1 || { tail -n 40 "$log"; fail "$*"; }
    rm -f "$log"
}

quietly cmake -S . -B build/install -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIVOR_TESTS=OFF
quietly cmake --build build/install
quietly cmake --install build/install
dbus-run-session -- /usr/bin/python3 tests/e2e/installed_copy.py /usr/local/games/lexivor 2>/dev/null
quietly cmake --build build/install --target uninstall
left=$(find /usr/local -path '*lexivor*')
[[ -z $left ]] || fail "the uninstall target left $left"
echo "   cmake --install: the game started from /usr/local/games; the uninstall target left nothing"

quietly scripts/deps.sh package
tests/package/lifecycle.sh build/install .
