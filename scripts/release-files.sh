#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Names the files a release of VERSION holds besides SHA256SUMS and its signature, one a line: what
# scripts/release.sh makes, and what its signing adds. The release writes SHA256SUMS from this list,
# and the verifier wants exactly these files, no more and no fewer.
#   scripts/release-files.sh VERSION [--signed] [--signed-windows]
set -euo pipefail
version=${1:?usage: $0 VERSION [--signed] [--signed-windows]}
shift
[[ $version =~ ^[0-9]+(\.[0-9]+)*$ ]] || { echo "$0: no version: $version" >&2; exit 2; }
signed=false windows=false
for option; do
    case $option in
        --signed) signed=true ;;
        --signed-windows) windows=true ;;
        *) echo "usage: $0 VERSION [--signed] [--signed-windows]" >&2; exit 2 ;;
    esac
done
name=lexivor-$version
echo "$name.tar.gz"
! $signed || echo "$name.tar.gz.asc"
echo "lexivor_${version}_amd64.deb"
echo "$name-win64.zip"
echo "$name-win64-setup.exe"
echo "$name-win32.zip"
echo "$name-win32-setup.exe"
! $windows || echo "$name-windows-signatures.tar"
echo "$name-web.zip"
echo "$name.buildinfo"
