#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's piuparts on the package, as root, in never-used roots of each RELEASE (default
# bookworm) that piuparts makes itself: installed, removed and purged; upgraded from PREVIOUS.deb,
# which a repository of its own offers as the archive would, then removed and purged; and
# installed, removed, installed again and purged. piuparts fails on anything left behind, a
# maintainer script that fails, a broken link, or a file changed that the package does not own.
# The root it starts from is kept in LEXIVOR_CACHE (default /var/cache/lexivor) for the next run;
# its logs are left in build/piuparts-RELEASE/. Without PREVIOUS.deb (or with ""), the previous
# release's package is made again from its commit, which tests/package/previous-release names,
# with that commit's own scripts/release.sh: a release is the same bytes whoever makes it, so that
# is the package players have.
#   tests/package/piuparts.sh NEW.deb [PREVIOUS.deb [RELEASE...]]
set -euo pipefail
new=$(realpath "$1")
previous=${2:+$(realpath "$2")}
shift $(($# < 2 ? $# : 2))
releases=("${@:-bookworm}")
[[ $(id -u) -eq 0 ]] || { echo "$0: piuparts needs root" >&2; exit 2; }
"$(dirname "$0")/../../scripts/deps.sh" debian
cache=${LEXIVOR_CACHE:-/var/cache/lexivor}
top=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$cache"
work=$(mktemp -d /var/tmp/lexivor-piuparts.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
mkdir "$work/repo"
if [[ -z $previous ]]; then
    commit=$(sed -n 's/^commit: //p' "$top/tests/package/previous-release")
    git -C "$top" cat-file -e "$commit^{commit}" 2>/dev/null ||
        { echo "$0: the previous release's commit $commit is not in this clone: give PREVIOUS.deb" >&2; exit 2; }
    mkdir "$work/previous"
    git -C "$top" archive "$commit" | tar -x -C "$work/previous"
    (cd "$work/previous" && scripts/release.sh >release.log 2>&1) ||
        { tail -n 40 "$work/previous/release.log"; echo "FAIL: the previous release could not be made again" >&2; exit 1; }
    previous=$(ls "$work"/previous/dist/lexivor_*_amd64.deb)
    echo "   the previous release's package made again from $commit: $(basename "$previous")"
fi
cp "$previous" "$work/repo/"
(cd "$work/repo" && dpkg-scanpackages . >Packages 2>/dev/null)

# piuparts, with its log in build/piuparts-RELEASE/, named after what it tried.
run() {
    local what=$1 log=$logs/$1.log status=0
    shift
    local from=(--save="$base")
    [[ -s $base ]] && from=(--basetgz="$base")
    # Debian 13's debconf leaves a folder of its own behind, which Debian 12's piuparts does not
    # know to be debconf's (Debian 13's own piuparts ignores it).
    piuparts --distribution="$release" --mirror="http://deb.debian.org/debian main" \
        --bindmount="$work/repo" --extra-repo="deb [trusted=yes] file://$work/repo ./" \
        --ignore=/var/cache/debconf/tmp.ci/ "${from[@]}" --log-file="$log" "$@" "$new" >/dev/null 2>&1 || status=$?
    flock -u 9
    if [[ $status -ne 0 ]]; then
        grep -E '(ERROR|FAIL):' "$log" | head -n 40
        tail -n 40 "$log"
        echo "FAIL: piuparts, $what (log: $log)" >&2
        exit 1
    fi
    grep -E 'PASS:' "$log" | sed "s/^[0-9ms.]* INFO: /   piuparts on $release, $what: /"
}
for release in "${releases[@]}"; do
    logs=$top/build/piuparts-$release
    rm -rf "$logs"
    mkdir -p "$logs"
    base=$cache/piuparts-$release.tgz
    # The first run makes the root to start from and keeps it; a second run at once waits for it.
    exec 9>"$base.lock"
    flock 9
    started=$SECONDS
    run upgrade
    # Without the old version in its repository, piuparts would have skipped the upgrade and passed.
    grep -q "Setting up lexivor ($(dpkg-deb -f "$previous" Version))" "$logs/upgrade.log" ||
        { echo "FAIL: piuparts did not upgrade from $(basename "$previous")" >&2; exit 1; }
    run reinstall --install-remove-install --no-upgrade-test
    echo "   $((SECONDS - started)) s"
done
