#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Lexivor developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes the window's face, Comic Relief, once from the npm registry and keeps the two files the
# game needs beside this script: the regular weight, in its latin and latin-ext subsets, which
# together hold every letter of Windows-1252. The build never runs this; the files are kept.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent @fontsource/comic-relief@5.3.0 >/dev/null && tar xzf ./*.tgz)
for subset in latin latin-ext; do
    cp "$work/package/files/comic-relief-$subset-400-normal.woff" "$here/"
done
cp "$work/package/LICENSE" "$here/OFL.txt"
