#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Names the files a release of VERSION holds besides SHA256SUMS and its signature, one a line: what
# scripts/release.sh makes, and what its signing adds. The release writes SHA256SUMS from this list,
# and the verifier wants exactly these files, no more and no fewer. REVISION is the Debian
# package's revision (the changelog's, after the version).
#   scripts/release-files.sh VERSION --revision REVISION [--signed] [--signed-windows]
set -euo pipefail
usage="usage: $0 VERSION --revision REVISION [--signed] [--signed-windows]"
version=${1:?$usage}
shift
[[ $version =~ ^[0-9]+(\.[0-9]+)*$ ]] || { echo "$0: no version: $version" >&2; exit 2; }
signed=false windows=false revision=""
while [[ $# -gt 0 ]]; do
    case $1 in
        --signed) signed=true; shift ;;
        --signed-windows) windows=true; shift ;;
        --revision) revision=${2:?$usage}; shift 2 ;;
        *) echo "$usage" >&2; exit 2 ;;
    esac
done
[[ $revision =~ ^[0-9A-Za-z.+~]+$ ]] || { echo "$usage" >&2; exit 2; }
name=lexivor-$version
echo "$name.tar.gz"
! $signed || echo "$name.tar.gz.asc"
echo "lexivor_${version}-${revision}_amd64.deb"
echo "$name-win64.zip"
echo "$name-win64-setup.exe"
echo "$name-win32.zip"
echo "$name-win32-setup.exe"
! $windows || echo "$name-windows-signatures.tar"
echo "$name-web.zip"
echo "$name.buildinfo"
