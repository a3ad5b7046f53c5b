#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Names each installed package of those given that Debian's archive, as apt knows it, has no such
# version of: one newer than the newest the archive offers, which came from elsewhere (an older one
# may be Debian's own, superseded since). One line each: PACKAGE INSTALLED NEWEST, NEWEST being "-"
# where the archive has no such package at all. A package not installed is not named.
# scripts/deps.sh replaces those it names for a release, and scripts/release.sh refuses them.
#   scripts/not-debian.sh PACKAGE...
set -euo pipefail
[[ $# -gt 0 ]] || exit 0
declare -A newest=()
while IFS='|' read -r package version _; do
    package=${package// /} version=${version// /}
    [[ -n $package && -n $version ]] || continue
    [[ -n ${newest[$package]:-} ]] && dpkg --compare-versions "$version" le "${newest[$package]}" ||
        newest[$package]=$version
done < <(apt-cache madison "$@" 2>/dev/null)
while read -r package installed status; do
    [[ $status == installed ]] || continue
    if [[ -z ${newest[$package]:-} ]]; then
        echo "$package $installed -"
    elif ! dpkg --compare-versions "$installed" le "${newest[$package]}"; then
        echo "$package $installed ${newest[$package]}"
    fi
done < <(dpkg-query -W -f='${Package} ${Version} ${db:Status-Status}\n' "$@" 2>/dev/null)
