#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's "Installing", followed as it is written, its lines run as they stand (as root, the
# way a minimal Debian with no sudo has it): the cmake route, the installed game started as the
# README says root starts it, and its uninstall target, which must leave /usr/local as it found it;
# then the package route, whose package lives through a word list of one's own put in place by the
# README's lines, an upgrade that keeps it (lifecycle.sh), remove and purge. It installs and
# removes, so scripts/fresh-debian.sh runs it in a never-used root only.
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
export DEBIAN_FRONTEND=noninteractive

# One line of the README, as written, its questions answered yes as a player at the terminal
# would (apt remove asks before it removes); its words are shown only if it fails.
run() {
    bash -euo pipefail -c "$1" >"$log" 2>&1 < <(yes) || { tail -n 40 "$log"; fail "$1"; }
}
# Every line of a block of the README's commands (see readme.py), in order.
follow() {
    local line
    while IFS= read -r line; do
        run "$line"
    done < <("$top/tests/package/readme.py" "$@")
}

before=$(find /usr/local | sort)
follow "## Installing" 1
PYTHONPATH=tests/lib dbus-run-session -- /usr/bin/python3 tests/e2e/installed_copy.py /usr/local/games/lexivor 2>/dev/null
follow "## Installing" 2
after=$(find /usr/local | sort)
[[ $after == "$before" ]] || fail "the uninstall target left $(comm -13 <(echo "$before") <(echo "$after"))"
echo "   cmake --install: the game started from /usr/local/games; the uninstall target left /usr/local as it was"

follow "## Installing" 3
installed=$(dpkg -L lexivor)
list=/etc/lexivor/words.lst
[[ $(dpkg-query -W -f='${Conffiles}' lexivor) == *"$list "* ]] || fail "$list is no conffile"
# A word longer than any bundled one, so that the game's first word shows whose list it read; the
# README's lines run in the source tree, as all its commands do.
printf 'abcdefghijklmnopqrstu\n' >my-words.txt
follow "## Your own word list" "# installed as a Debian package"
rm -f my-words.txt words.lst
[[ $(cat "$list") == abcdefghijklmnopqrstu ]] || fail "the README's lines did not put the list in place"
tests/package/lifecycle.sh build/package/lexivor_*_amd64.deb .

mapfile -t removal < <(tests/package/readme.py "## Installing" 4)
run "${removal[0]}"
[[ -f $list && $(cat "$list") == abcdefghijklmnopqrstu ]] || fail "remove took the edited list"
run "${removal[1]}"
left=()
while read -r path; do
    [[ -e $path && ! -d $path ]] && left+=("$path")
done <<<"$installed"
[[ ! -e /etc/lexivor && ${#left[@]} -eq 0 ]] || fail "purge left ${left[*]} $(ls -d /etc/lexivor 2>/dev/null)"
[[ -z $(dpkg-query -W -f='${Status}' lexivor 2>/dev/null | grep -v 'not-installed') ]] || fail "still known to dpkg"
echo "   package: the README's lines put a list of one's own in place; removed, the list stayed; purged," \
    "nothing of the package is left"
